#pragma once
// MultiKeyDictionary<T1, T2, T3>: a map from T1 to (a map from T2 to T3).
//
//   dict[machine][ItemType::CAFE] = 3;      // the inner map is made on first access
//   dict.ContainsKey(machine, ItemType::CAFE)  // looks only, makes nothing

#include <cstddef>
#include <map>

namespace sf {

template <class T1, class T2, class T3>
class MultiKeyDictionary {
public:
  using Inner = std::map<T2, T3>;

  // The inner map of key1, made empty and stored on first access.
  Inner& operator[](const T1& key1) { return entries[key1]; }
  // True when key1 has an inner map holding key2; never makes an inner map.
  bool ContainsKey(const T1& key1, const T2& key2) const {
    auto it = entries.find(key1);
    return it != entries.end() && it->second.contains(key2);
  }
  bool ContainsKey(const T1& key1) const { return entries.contains(key1); }
  bool Remove(const T1& key1) { return entries.erase(key1) > 0; }
  void Clear() { entries.clear(); }
  // Number of outer keys.
  size_t Count() const { return entries.size(); }

  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

private:
  std::map<T1, Inner> entries;
};

}  // namespace sf
