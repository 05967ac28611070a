// One application object for all the window tests, as in the program.
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TApplication Program(argc, argv);
  Application->Initialize();
  return RUN_ALL_TESTS();
}
