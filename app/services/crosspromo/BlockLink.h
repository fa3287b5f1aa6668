// app/services/crosspromo/BlockLink.h: one promoted app of the cross-promotion list, and the list itself.
#pragma once

#include <string>

#include "framework/List.h"

/// One promoted app of the cross-promotion list.
struct BlockLink {
    std::string link;       ///< the promoted app's link
    std::string imageUrl;   ///< its image archive
    std::string imageName;  ///< the folder the archive unpacks to, in the writable folder
    bool downloaded = false;
    bool operator==(const BlockLink&) const = default;
};

/// The entries read from the server; the bridge shows it as GGBridge::BlockLinker.
pro::List<BlockLink>& crossPromotionLinks();
