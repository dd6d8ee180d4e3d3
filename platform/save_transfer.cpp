#include "platform/save_transfer.h"

#include "platform/files.h"

namespace eng {
namespace {
std::unique_ptr<SaveTransfer>& Installed() {
  static std::unique_ptr<SaveTransfer> t;
  return t;
}
}  // namespace

SaveTransfer& SaveTransfer::Current() {
  auto& t = Installed();
  if (!t) t = std::make_unique<FolderSaveTransfer>();
  return *t;
}

void SaveTransfer::Use(std::unique_ptr<SaveTransfer> transfer) { Installed() = std::move(transfer); }

std::string FolderSaveTransfer::PathOf(std::string_view fileName) {
  return Files::PersistentDataPath() + "/" + std::string(fileName);
}

bool FolderSaveTransfer::Export(std::string_view fileName, std::string_view bytes, std::string& where,
                                std::string& error) {
  where = PathOf(fileName);
  return Files::WriteAllTextAtomic(where, bytes, &error);
}

void FolderSaveTransfer::Import(std::string_view fileName, std::size_t maxBytes, Imported done) {
  const std::string path = PathOf(fileName);
  std::uintmax_t size = 0;
  if (!Files::Size(path, size)) return done(std::nullopt, "there is no file " + path);
  if (size > maxBytes)
    return done(std::nullopt, path + " is " + std::to_string(size) + " bytes, more than a save's " +
                                  std::to_string(maxBytes));
  std::string bytes;
  if (!Files::ReadAllText(path, bytes)) return done(std::nullopt, path + " cannot be read");
  done(std::move(bytes), {});
}

}  // namespace eng
