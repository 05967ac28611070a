// Binds the calling thread to the first Count of the processors it may use,
// for as long as the object lives, and lets it run where it could before
// afterwards: for tests of what is done where fewer processors are free.
#pragma once

#include <memory>

class BoundTo {
public:
  explicit BoundTo(int Count);
  ~BoundTo();
  BoundTo(const BoundTo&) = delete;
  BoundTo& operator=(const BoundTo&) = delete;

  // Whether the system took the binding.
  bool Bound() const { return Taken; }

private:
  // The processors the thread could run on before, in the system's own form.
  struct TBefore;
  std::unique_ptr<TBefore> Before;
  bool Taken = false;
};
