#pragma once
// The maps' design page (docs/design/maps.md) read as data, and a check of a loaded map
// scene against it, so that the page and the scenes cannot drift apart.
//
// The page is read by its own markdown: a map is a "## N. Mart K "Title" (`MapNN`,
// idMap I)" section with a `MapConfig` paragraph, a locations table and the machine
// and staff upgrade tables; the goods prices and the buying rules are tables keyed by
// "Mart K". Columns are found by their header, so adding a column breaks nothing.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sf {
class GamePlayController;
}

namespace sf::test {

struct DesignLocation {
  int row = -1;                // the # column: the location's index on the map
  std::string kind;            // LocationType member name
  std::string location;        // "Potato field", "Hen house (rating dialog)"
  std::string what;            // "hires a farmer (staff slot 0) for ..."
  std::string productUnlock;   // ItemType member name
  int priceUnlock = 0;
  int activeCustomer = 0;
  std::vector<int> locationUnlocks;
  std::string zoomAction;      // TypeZoom member name
  bool counts = true;          // counts toward the map's progress
  int staffSlot = -1;          // "staff slot N" in `what`, -1 for none
  bool isCashierHire = false;  // "hires a cashier (no upgrades)"

  // The object name the scene must give it: the index, "_", the location in PascalCase
  // without the note in brackets ("15_HenHouse", "21_VanToMart2").
  std::string ObjectName() const;
};

struct DesignMap {
  std::string scene;           // "Map01"
  int idMap = -1;
  int mart = -1;               // the K of "Mart K"
  std::map<std::string, int> mapConfig;   // indexCarActive, indexThiefActive, nextMap, reward, moneyBase
  std::map<std::string, int> processData; // quantityLocation, quantityUpdate, goldBonus
  std::vector<DesignLocation> locations;
  std::vector<std::pair<std::string, int>> prices;  // goods member name and price
  std::vector<int> itemMaxCanBuys;
  std::vector<double> rateItemBuys;
  std::map<int, int> machineSlotOfLocation;  // location row -> machine upgrade slot
  std::map<int, int> staffSlotOfLocation;    // location row -> staff upgrade slot

  // The most customers the map ever lets in: the sum of activeCustomer.
  int MaxCustomers() const;
  const DesignLocation* Row(int row) const;
};

// Reads the page; what it cannot read goes to `errors`, each naming the line.
std::vector<DesignMap> ReadMapDesign(const std::filesystem::path& page, std::vector<std::string>& errors);

// Rules the design's own tables keep whatever the scene: indexes run 0..n-1, every
// location but 0 is revealed by exactly one earlier location, no price is 0 or below,
// quantityLocation counts the counting rows. Messages name the map and the row.
std::vector<std::string> CheckDesignRules(const DesignMap& design);

// The loaded map scene (its controller and objects, as on first play with no save)
// against the design. Every message names the map, the row and the field.
std::vector<std::string> CheckMapScene(const DesignMap& design, const GamePlayController& map);

}  // namespace sf::test
