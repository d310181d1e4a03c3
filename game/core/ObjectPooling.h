#pragma once
// ObjectPooling<T>: a last-in-first-out stack of idle objects, for the general pool.
// T is a value that reads as "none" when default-made (a Ref, a pointer).

#include <algorithm>
#include <vector>

namespace sf {

template <class T>
class ObjectPooling {
public:
  explicit ObjectPooling(int initialCapacity) { m_objectStack.reserve(static_cast<size_t>(std::max(0, initialCapacity))); }

  // The most recently stored object, or none when the stack is empty.
  T New() {
    if (m_objectStack.empty()) return T{};
    T top = m_objectStack.back();
    m_objectStack.pop_back();
    return top;
  }
  void Store(const T& object) { m_objectStack.push_back(object); }
  bool Contains(const T& object) const {
    return std::find(m_objectStack.begin(), m_objectStack.end(), object) != m_objectStack.end();
  }
  // Drops objects (without destroying them) until at most 8 remain, then frees spare room.
  void Clear() {
    while (m_objectStack.size() > kKeptOnClear) m_objectStack.pop_back();
    m_objectStack.shrink_to_fit();
  }
  int Count() const { return static_cast<int>(m_objectStack.size()); }

private:
  static constexpr size_t kKeptOnClear = 8;
  std::vector<T> m_objectStack;
};

}  // namespace sf
