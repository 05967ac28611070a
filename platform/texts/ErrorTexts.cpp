/*
 * Builds error texts from fixed English wording and the names, counts and reasons passed in.
 * Longer texts are made from shorter ones: CannotReadFile with a reason extends the one without,
 * and NoRandomKey and NoByteCheck both go through NoVerdict, so rewording one changes the others.
 * Reasons are appended as they come, and no full stop is added at the end.
 */
#include "ErrorTexts.h"

std::string CannotOpenFile(const std::string& FullName, const std::string& Reason) {
  return "Cannot open file \"" + FullName + "\". " + Reason;
}

std::string CannotReadFile(const std::string& Name) {
  return "Cannot read file \"" + Name + "\"";
}

std::string CannotReadFile(const std::string& FullName, const std::string& Reason) {
  return CannotReadFile(FullName) + ". " + Reason;
}

std::string CannotSeekInFile(const std::string& FullName, const std::string& Reason) {
  return "Cannot seek in file \"" + FullName + "\". " + Reason;
}

std::string NotARegularFile() {
  return "Not a regular file";
}

std::string IsAFolder() {
  return "A folder, not a file";
}

// EndedAt 10 and Size 25 give "It ended after 10 of its 25 bytes: ...".
std::string ShrankWhileRead(std::int64_t EndedAt, std::int64_t Size) {
  return "It ended after " + std::to_string(EndedAt) + " of its " + std::to_string(Size) +
         " bytes: it shrank while it was read";
}

std::string NameNotTellable() {
  return "Its name is not valid UTF-8, and more than one name in its folder reads the same";
}

// Why must not end in a full stop, as a comma follows it.
std::string NoVerdict(const std::string& Why) {
  return Why + ", so there is no verdict";
}

std::string NoRandomKey(const std::string& Reason) {
  return NoVerdict("No random key could be drawn to check that the files hold the same bytes") +
         ". " + Reason;
}

std::string NoByteCheck(const std::string& HashName) {
  return NoVerdict("The files' bytes could not be checked (" + HashName + " failed)");
}

std::string NoReadingThread() {
  return "No thread could be started to read the files";
}
