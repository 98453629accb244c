#pragma once
// Where the generators put their pictures: writes each file below the data
// folder and keeps a copy for the contact sheet.
#include <memory>
#include <string>
#include <vector>

#include "tools/assets/pictures/canvas.h"
#include "tools/assets/pictures/image_files.h"

namespace pics {

enum class Format { Png, PngOpaque, Jpeg };

class Output {
public:
  struct Entry {
    std::string path;  // relative to the data folder
    std::shared_ptr<Canvas> picture;
  };

  explicit Output(std::string datadir) : datadir_(std::move(datadir)) {}
  // Writes the picture to datadir/relpath, creating folders as needed.
  void Save(const std::string& relpath, std::shared_ptr<Canvas> picture, Format format = Format::Png);
  const std::vector<Entry>& Entries() const { return entries_; }

private:
  std::string datadir_;
  std::vector<Entry> entries_;
};

}  // namespace pics
