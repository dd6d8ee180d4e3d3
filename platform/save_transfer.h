#pragma once
// Moving the save between machines (a desktop and a browser): the player exports it and
// imports one. The desktop's way, used unless a backend installs its own, is a file in the
// data folder: export writes it, import reads the same file. A browser build offers a download
// and a file picker instead; its answer comes later, so an import delivers its bytes through a
// callback (on the main thread, at most once; a picker the player cancels may never call it).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class SaveTransfer {
 public:
  // The file's bytes, or nothing and why not (no file, too large, unreadable).
  using Imported = std::function<void(std::optional<std::string> bytes, std::string error)>;

  virtual ~SaveTransfer() = default;
  // Hands `bytes` to the player under `fileName`; `where` says, for the player, where it went.
  virtual bool Export(std::string_view fileName, std::string_view bytes, std::string& where, std::string& error) = 0;
  // Fetches a file the player gives (named `fileName` where the player cannot choose), at most
  // `maxBytes` long, and calls `done` with it.
  virtual void Import(std::string_view fileName, std::size_t maxBytes, Imported done) = 0;
  // True where an export is a download the player keeps (`where` is then the file's name) and an
  // import a file the player picks, rather than a file in the data folder.
  virtual bool ExportIsADownload() const { return false; }

  // The way in use: the backend's, else the data folder's.
  static SaveTransfer& Current();
  static void Use(std::unique_ptr<SaveTransfer> transfer);
};

// The desktop's way: `fileName` in the persistent data folder.
class FolderSaveTransfer : public SaveTransfer {
 public:
  bool Export(std::string_view fileName, std::string_view bytes, std::string& where, std::string& error) override;
  void Import(std::string_view fileName, std::size_t maxBytes, Imported done) override;
  static std::string PathOf(std::string_view fileName);
};

}  // namespace eng
