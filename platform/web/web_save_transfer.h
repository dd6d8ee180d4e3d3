#pragma once
// Moving the save in the browser: an export is a download of the save's own bytes, an import
// the file the player picks. The picked file arrives from the page later; it is handed to the
// game at the start of the next frame (WebBackend::PumpEvents), never in the middle of one.
#include "platform/save_transfer.h"

namespace eng {

class WebSaveTransfer : public SaveTransfer {
 public:
  bool Export(std::string_view fileName, std::string_view bytes, std::string& where, std::string& error) override;
  void Import(std::string_view fileName, std::size_t maxBytes, Imported done) override;
  bool ExportIsADownload() const override { return true; }
  // Hands the files the page has delivered since the last call to their callers.
  static void DeliverPicked();
};

}  // namespace eng
