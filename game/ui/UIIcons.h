#pragma once
// UIIcons: the pictures the screens show by resource name. A picture file of the name
// is used when there is one; otherwise the picture is baked, the first time it is asked
// for, from the meshes of the thing it shows:
//   "UI/Icons/Items/18KHOAI_TAY_CHIEN"  the goods' look under "templates/visual/goods/",
//                                       else the item template under "Item/"
//   "UI/Icons/Machines/PotatoField"     the place's look under "templates/visual/places/"
//   "UI/Icons/Staff/Farmer"             the character's look under "templates/visual/people/"
//   "UI/Icons/Player/Backpack"          the player's look
// A "_Lock" name is its open picture as a dark grey shape with a padlock. A name with
// no picture at all shows as a coloured disc with the name's initials (grey with "?"
// for a "_Lock" name), so every row stays readable.

#include <memory>
#include <string>
#include <string_view>

namespace sf {

class Image;
struct Sprite;

class UIIcons {
public:
  static constexpr int kIconPixels = 128;  // side of a baked icon

  // The picture of the name, baked or loaded once; nullptr when there is none.
  static std::shared_ptr<const Sprite> Get(std::string_view name);
  // Shows the named picture in the image; without one, a disc in the name's colour and
  // the initials in the image's first Text child (which is emptied when a picture shows).
  static void Show(Image* image, std::string_view name);
  // The same with the picture already at hand (nullptr: the name's, as above).
  static void Show(Image* image, std::string_view name, std::shared_ptr<const Sprite> picture);
  // Bakes every goods icon now (at start, so no screen waits for one later).
  static void BakeAllGoods();

  // "PotatoField" -> "PF", "Farmer" -> "F"; a "_Lock" name -> "?".
  static std::string Initials(std::string_view name);
};

}  // namespace sf
