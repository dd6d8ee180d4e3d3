#pragma once
// The content check's look at the files that are not JSON: each font file the font settings
// name, the atlas manifest and every page it names, every sound. Each file is opened and its
// header read, so a damaged one is found here, not as a blank label or a silent sound in play.
#include <string>
#include <vector>

#include "platform/templates.h"

// Appends an error per damaged file under `root`; returns how many files were opened.
int CheckBinaryAssets(const std::string& root, std::vector<eng::LoadError>& errors);
