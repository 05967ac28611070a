#include "KernelRandom.h"
#include "RandomBytes.h"

#include <cerrno>
#include <system_error>

#include <sys/random.h>

void FillFromKernel(std::uint8_t* Into, std::size_t Length, TRandomCall Call) {
  if (Call == nullptr) {
    Call = ::getrandom;
  }
  std::size_t Got = 0;
  while (Got < Length) {
    // Blocks only until the kernel's pool is first filled, early at boot.
    const ssize_t Now = Call(Into + Got, Length - Got, 0);
    if (Now < 0 && errno == EINTR) {
      continue;
    }
    if (Now <= 0) {
      // Nothing at all for bytes asked for would be asked again forever.
      throw std::system_error(Now < 0 ? errno : EIO, std::generic_category());
    }
    Got += static_cast<std::size_t>(Now);
  }
}

void FillRandom(std::uint8_t* Into, std::size_t Length) {
  FillFromKernel(Into, Length);
}
