#pragma once

// Where a font folder has no valid cache, fontconfig would scan it and write
// its cache (into ~/.cache/fontconfig, or as root /var/cache/fontconfig).
// This makes current the configuration fontconfig loads, with every font its
// folders hold, and no cache written: folders whose whole tree is cached are
// read from their caches, the others scanned file by file in memory, every
// start again. Call before Qt asks fontconfig for fonts.
void KeepFontCachesUnwritten();
