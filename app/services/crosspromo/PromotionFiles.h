// app/services/crosspromo/PromotionFiles.h: what the cross-promotion server sends, checked: the list of
// promoted apps and their image archives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/services/crosspromo/BlockLink.h"
#include "app/services/crosspromo/CrossPromotion.h"

/// The list's entries: `body` must be a JSON array of objects with the texts "link", "imageUrl" and a safe
/// "imageName" (isSafeImageName). False with `problem` when it is not.
bool parsePromotionList(const std::string& body, std::vector<BlockLink>& entries, std::string& problem);

/// Unpacks the zip archive at `archivePath` into `root` / `folder`. Every entry must lie inside `folder`
/// (no absolute names, no ".."), within the entry and size limits of `limits`; it is unpacked aside and
/// moved into place whole, so a refused archive leaves nothing behind. False with `problem` when refused.
bool unpackPromotionArchive(const std::string& archivePath, const std::filesystem::path& root,
                            const std::string& folder, const CrossPromotionSettings& limits, std::string& problem);
/// As unpackPromotionArchive, from the archive's bytes in memory.
bool unpackPromotionArchiveBytes(const std::string& bytes, const std::filesystem::path& root,
                                 const std::string& folder, const CrossPromotionSettings& limits,
                                 std::string& problem);
