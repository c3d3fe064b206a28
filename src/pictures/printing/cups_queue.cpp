#include "pictures/printing/cups_queue.h"

#include <cups/cups.h>

#include <QByteArray>
#include <QString>

#include "platform/text/text.h"

namespace qz {
namespace {

QByteArray Utf8(const std::string& ansi) { return AnsiToQString(ansi).toUtf8(); }

// Ends a job that could not be completed, so that no half-sent job waits in
// the queue.
bool CancelledJob(const QByteArray& queue, int job) {
  cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
  return false;
}

}  // namespace

std::string QueueDevice(const std::string& queue) {
  if (queue.empty()) return {};
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, Utf8(queue).constData(), nullptr);
  if (!dest) return {};
  const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
  const std::string device = uri ? QStringToAnsi(QString::fromUtf8(uri)) : std::string();
  cupsFreeDests(1, dest);
  return device;
}

bool SendRawJob(const std::string& queue, const std::string& title, const std::string& data) {
  if (queue.empty()) return false;
  const QByteArray name = Utf8(queue);
  const QByteArray jobTitle = Utf8(title);
  cups_option_t* options = nullptr;
  const int optionCount = cupsAddOption("raw", "true", 0, &options);
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                optionCount, options);
  cupsFreeOptions(optionCount, options);
  if (job <= 0) return false;
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                        CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
    return CancelledJob(name, job);
  }
  if (!data.empty() &&
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.data(), data.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
    return CancelledJob(name, job);
  }
  return cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
}

}  // namespace qz
