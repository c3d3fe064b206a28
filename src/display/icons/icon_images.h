#pragma once
// The images of icons kept in ".ico" files and in the icon groups of Windows
// program files, read as data. Images larger than mostSide on either side are
// skipped before they are decoded.
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

namespace qz {

// Every image of ".ico" data, the frames of one icon.
std::vector<QImage> IcoFrames(QIODevice& device, int mostSide);

// Image number index of an ".ico" file; a null image when there is none.
QImage IcoFileImage(const QString& path, int32_t index, int mostSide);

// The frames of icon group number index of a Windows program file: nothing for
// a file that is no such program (no resource section), no frames for a group
// it does not have.
std::optional<std::vector<QImage>> WindowsProgramIconFrames(const QString& path, int32_t index,
                                                            int mostSide);

}  // namespace qz
