#pragma once
// The print system's queues as CUPS knows them: where a queue sends its jobs,
// and raw jobs that reach the printer as they are, with no driver in between.
// The client library finds the server as every CUPS program does (CUPS_SERVER,
// client.conf, the local socket).
#include <string>

namespace qz {

// The device a queue prints to ("usb://…", "socket://…", "file:///…"); "" when
// the print system does not know the queue or does not say.
std::string QueueDevice(const std::string& queue);

// Sends the bytes as one raw job named `title` (both Windows-1252 text); false
// when no job could be made or the print system did not take all of it.
bool SendRawJob(const std::string& queue, const std::string& title, const std::string& data);

}  // namespace qz
