#pragma once
// ComponentCast<T>(component): dynamic_cast<T*>, remembered per concrete class. The
// answer of a cast (no T, or the T at a fixed distance inside the object) is the same
// for every object of one concrete class, so each class is cast once and then looked up
// by its type_info's address. GetComponent and its kin ask this for every component of
// every object they pass; with g++, a failing dynamic_cast compares type names as
// strings, which made those walks the costliest part of a frame. Main thread only.

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

namespace sf {

template <class T, class C>
T* ComponentCast(C* component) {
  if (!component) return nullptr;
  constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
  static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;  // concrete class -> where its T is
  char* base = reinterpret_cast<char*>(const_cast<std::remove_const_t<C>*>(component));
  auto [at, isNew] = offsets.try_emplace(&typeid(*component), kNone);
  if (isNew) {
    if (T* cast = dynamic_cast<T*>(component)) at->second = reinterpret_cast<char*>(cast) - base;
  }
  return at->second == kNone ? nullptr : reinterpret_cast<T*>(base + at->second);
}

}  // namespace sf
