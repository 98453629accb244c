/*
 * Output::Save joins the relative path to the data folder, creates missing folders and writes the
 * picture in the requested format. It records the entry only after the writer returns. Writers
 * throw on failure, so an entry is added only once its file has been written.
 */
#include "tools/assets/pictures/output.h"

#include <filesystem>

namespace pics {

void Output::Save(const std::string& relpath, std::shared_ptr<Canvas> picture, Format format) {
  const std::filesystem::path path = std::filesystem::path(datadir_) / relpath;
  std::filesystem::create_directories(path.parent_path());
  switch (format) {
    case Format::Png: WritePng(*picture, path.string(), PngKind::Rgba); break;
    case Format::PngOpaque: WritePng(*picture, path.string(), PngKind::Rgb); break;
    case Format::Jpeg: WriteJpeg(*picture, path.string(), 88); break;
  }
  entries_.push_back(Entry{relpath, std::move(picture)});
}

}  // namespace pics
