#pragma once
// A fresh runtime with the media registered on the fake backend: notifications
// are recorded instead of posted, the command strings and beeps go to a log
// file, the MIDI messages to another, and media files are made in a private
// folder.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "media/media_system.h"
#include "media/register_media.h"
#include "platform/runtime.h"

namespace qz::test {

class MediaTest : public ::testing::Test {
 protected:
  MediaTest() {
    qputenv("QUAZOR_MEDIA", "fake");
    qputenv("QUAZOR_MEDIA_LOG", QFile::encodeName(dir_.filePath("media.log")));
    qputenv("QUAZOR_MIDI_LOG", QFile::encodeName(dir_.filePath("midi.log")));
    RegisterMedia();
    MediaSys().notifySink = [this](int code) { notes_.push_back(code); };
  }
  ~MediaTest() override {
    MediaSys().interpreter.reset();
    qunsetenv("QUAZOR_MEDIA_LOG");
    qunsetenv("QUAZOR_MIDI_LOG");
  }

  // A file of the private folder with the bytes; its path.
  std::string MakeFile(const std::string& name,
                       const std::string& bytes = std::string("RIFF\0\0\0\0WAVE", 12)) {
    QFile file(dir_.filePath(QString::fromStdString(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName().toStdString();
  }
  std::vector<std::string> LogLines(const char* name) const {
    QFile file(dir_.filePath(QString::fromLatin1(name)));
    std::vector<std::string> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
      if (!line.isEmpty()) lines.push_back(line.toStdString());
    }
    return lines;
  }
  std::vector<std::string> MediaLog() const { return LogLines("media.log"); }
  std::vector<std::string> MidiLog() const { return LogLines("midi.log"); }
  void ClearLogs() {
    QFile::remove(dir_.filePath("media.log"));
    QFile::remove(dir_.filePath("midi.log"));
  }
  // Waits until n notifications came (at most the time given).
  void WaitForNotes(size_t n, int ms = 4000) {
    QDeadlineTimer deadline(ms);
    while (notes_.size() < n && !deadline.hasExpired()) QTest::qWait(10);
  }

  std::vector<int> notes_;
  QTemporaryDir dir_;

 private:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

}  // namespace qz::test
