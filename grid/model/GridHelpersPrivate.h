// Unit VnDBGrids, internal: the unit state the helpers keep for the unit's finalization.
#pragma once

namespace VnDBGrids {

// Forgets the cached Unicode-data answer, so that the next question reads the version again.
void ForgetUnicodeDataAnswer();

}  // namespace VnDBGrids
