#pragma once
// A process that is about to end leaves what it lets go of to the system, which takes a process's
// memory back at once: freeing a large model object by object touches all of it once more just before
// the end, for nothing.
#include <memory>
#include <utility>

namespace win {

// The process ends once it has closed what it is closing now: from here on, what Release is given is
// kept to the end. A program calls it as it closes; tests do not, so that everything is freed.
void ProcessEnding();
void ResetProcessEnding();

namespace detail {
void Release(std::shared_ptr<const void> object);
}  // namespace detail

// Sets `object` to Nothing: what it held is freed at once, or kept to the end when the process is
// ending. Only for objects whose going does nothing but free memory.
template <class T>
void Release(std::shared_ptr<T>& object) {
  detail::Release(std::move(object));
}

}  // namespace win
