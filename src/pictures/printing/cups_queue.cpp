#include "pictures/printing/cups_queue.h"

#include <QByteArray>
#include <QString>

#include "pictures/printing/cups_library.h"
#include "platform/text/text.h"

namespace qz {
namespace {

QByteArray Utf8(const std::string& ansi) { return AnsiToQString(ansi).toUtf8(); }

// Ends a job that could not be completed, so that no half-sent job waits in
// the queue.
bool CancelledJob(const CupsFunctions& cups, const QByteArray& queue, int job) {
  cups.cancelJob(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
  return false;
}

}  // namespace

std::string QueueDevice(const std::string& queue) {
  if (queue.empty()) return {};
  const CupsFunctions* cups = Cups();
  if (!cups) return {};
  cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, Utf8(queue).constData(), nullptr);
  if (!dest) return {};
  const char* uri = cups->getOption("device-uri", dest->num_options, dest->options);
  const std::string device = uri ? QStringToAnsi(QString::fromUtf8(uri)) : std::string();
  cups->freeDests(1, dest);
  return device;
}

bool SendRawJob(const std::string& queue, const std::string& title, const std::string& data) {
  if (queue.empty()) return false;
  const CupsFunctions* cups = Cups();
  if (!cups) return false;
  const QByteArray name = Utf8(queue);
  const QByteArray jobTitle = Utf8(title);
  cups_option_t* options = nullptr;
  const int optionCount = cups->addOption("raw", "true", 0, &options);
  const int job = cups->createJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                  optionCount, options);
  cups->freeOptions(optionCount, options);
  if (job <= 0) return false;
  if (cups->startDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
    return CancelledJob(*cups, name, job);
  }
  if (!data.empty() &&
      cups->writeRequestData(CUPS_HTTP_DEFAULT, data.data(), data.size()) != HTTP_STATUS_CONTINUE) {
    cups->finishDocument(CUPS_HTTP_DEFAULT, name.constData());
    return CancelledJob(*cups, name, job);
  }
  return cups->finishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
}

}  // namespace qz
