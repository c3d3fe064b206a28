/*
 * The DLL plug-in of the tests. It logs every export call, one line each, to the
 * file that QZPI_FIXTURE_LOG names, and its QzD_Execute drives one host callback
 * request per command line:
 *     <word>|<flags>|<length>|<room>|<parameter>
 * length -1 hands the parameter NUL-terminated, "N" hands no parameter; room is
 * the number of spaces of the result buffer, "N" hands no buffer. The answer and
 * the buffer (up to its NUL) go into the script variable "ergebnis" as
 * "<answer>:<buffer>" through SETVAR.
 * A copy whose file name holds "Zweit" takes the number 78 and answers LEER.
 * Environment: QZPI_FIXTURE_NUMBER (command number, default 77),
 * QZPI_FIXTURE_HANDSHAKE ("zero" refuses, "wrong" answers wrongly).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "quazor_plugin.h"

#define FIXTURE_KEYWORD "Testmodul"
#define FIXTURE_ROOM 2000

static QzHostCallback fixtureHost;

static void FixtureLog(const char* format, const char* a, const char* b) {
  const char* path = getenv("QZPI_FIXTURE_LOG");
  if (!path || !*path) return;
  FILE* log = fopen(path, "a");
  if (!log) return;
  fprintf(log, format, a ? a : "", b ? b : "");
  fputc('\n', log);
  fclose(log);
}

/* True for the copy whose file name holds "Zweit". The library is loaded
 * through an open descriptor ("/proc/self/fd/N"), which names the file. */
static int FixtureSecond(void) {
  Dl_info info;
  char file[4096];
  if (!dladdr((void*)&FixtureSecond, &info) || !info.dli_fname) return 0;
  ssize_t length = readlink(info.dli_fname, file, sizeof file - 1);
  if (length < 0) {
    snprintf(file, sizeof file, "%s", info.dli_fname);
  } else {
    file[length] = '\0';
  }
  const char* slash = strrchr(file, '/');
  return strstr(slash ? slash : file, "Zweit") != NULL;
}

static int32_t FixtureNumber(void) {
  if (FixtureSecond()) return 78;
  const char* text = getenv("QZPI_FIXTURE_NUMBER");
  return text && *text ? (int32_t)strtol(text, NULL, 10) : 77;
}

static int FixtureMode(const char* mode) {
  const char* text = getenv("QZPI_FIXTURE_HANDSHAKE");
  return text && strcmp(text, mode) == 0;
}

/* Copies text into a buffer of room bytes (spaces and a NUL), cut to the room. */
static void FixtureFill(char* buffer, size_t room, const char* text) {
  size_t length = strlen(text);
  if (length > room) length = room;
  memcpy(buffer, text, length);
  buffer[length] = '\0';
}

static int FixtureSameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'a' && *a <= 'z' ? (char)(*a - 32) : *a;
    char y = *b >= 'a' && *b <= 'z' ? (char)(*b - 32) : *b;
    if (x != y) return 0;
  }
  return *a == *b;
}

__attribute__((destructor)) static void FixtureUnloaded(void) { FixtureLog("unload", 0, 0); }

int32_t QzD_Initialize2(QzHostCallback callback) {
  FixtureLog("Initialize2", 0, 0);
  fixtureHost = callback;
  if (FixtureMode("zero")) return 0;
  int32_t answer = QzPluginHandshake(FIXTURE_KEYWORD, FixtureNumber());
  return FixtureMode("wrong") ? answer + 1 : answer;
}

int32_t QzD_CmdNumber(void) {
  FixtureLog("CmdNumber", 0, 0);
  return FixtureNumber();
}

int32_t QzD_RunInit(void) {
  FixtureLog("RunInit", 0, 0);
  return 1;
}

int32_t QzD_Stop(void) {
  FixtureLog("Stop", 0, 0);
  return 1;
}

int32_t QzD_Version(void) { return 20000; }

int32_t QzD_GetHelpFile(char* helpFile) {
  FixtureFill(helpFile, QZ_PLUGIN_HELPFILE_SIZE, "testmodul.hlp");
  return 7;
}

int32_t QzD_SetWindow(int32_t window, int32_t dc) {
  char text[64];
  snprintf(text, sizeof text, "%d %d", (int)(window != 0), (int)dc);
  FixtureLog("SetWindow %s", text, 0);
  return 0;
}

static void FixtureRequest(char* para) {
  char* fields[5];
  char* rest = para;
  for (int i = 0; i < 4; ++i) {
    fields[i] = rest;
    rest = strchr(rest, '|');
    if (!rest) return;
    *rest++ = '\0';
  }
  fields[4] = rest;
  static char buffer[FIXTURE_ROOM + 1];
  char* result = NULL;
  if (strcmp(fields[3], "N") != 0) {
    long room = strtol(fields[3], NULL, 10);
    if (room < 0 || room > FIXTURE_ROOM) room = FIXTURE_ROOM;
    memset(buffer, ' ', (size_t)room);
    buffer[room] = '\0';
    result = buffer;
  }
  const char* param = strcmp(fields[2], "N") == 0 ? NULL : fields[4];
  int32_t length = param ? (int32_t)strtol(fields[2], NULL, 10) : 0;
  int32_t answer =
      fixtureHost(fields[0], param, length, (int32_t)strtol(fields[1], NULL, 10), result);
  char report[FIXTURE_ROOM + 64];
  snprintf(report, sizeof report, "ergebnis=%d:%s", (int)answer, result ? result : "");
  fixtureHost("SETVAR", report, -1, 2, NULL);
}

int32_t QzD_Execute(char* para) {
  FixtureLog("Execute %s", para, 0);
  if (fixtureHost && strchr(para, '|')) {
    static char copy[FIXTURE_ROOM + 1];
    FixtureFill(copy, FIXTURE_ROOM, para);
    FixtureRequest(copy);
  }
  return 1;
}

int32_t QzD_ComParas(char* keyword, char* comment, char* defaultPara) {
  FixtureLog("ComParas", 0, 0);
  FixtureFill(keyword, QZ_PLUGIN_KEYWORD_SIZE, FIXTURE_KEYWORD);
  FixtureFill(comment, QZ_PLUGIN_COMMENT_SIZE, "Ein Modul der Tests");
  FixtureFill(defaultPara, QZ_PLUGIN_DEFPARA_SIZE, "SUBST|0|-1|10|");
  return 1;
}

int32_t QzD_GetRessource(char* para, char* buffer) {
  FixtureFill(buffer, QZ_PLUGIN_RESSOURCE_SIZE, para);
  return 0;
}

/* WERT: "abcdef", answers 3; NEG: "abc", a NUL, "def", answers -1; LEER: answers
 * 0 (the second copy "zweiter"); ARGS: the argument text; ZULANG: six letters, answers beyond the
 * buffer. */
int32_t QzD_GetVar(char* name, char* args, int32_t noUI, char* buffer) {
  char flag[16];
  snprintf(flag, sizeof flag, "%d", (int)noUI);
  FixtureLog("GetVar %s %s", name, flag);
  if (FixtureSameName(name, "WERT")) {
    memcpy(buffer, "abcdef", 6);
    return 3;
  }
  if (FixtureSameName(name, "NEG")) {
    memcpy(buffer, "abc\0def", 7);
    return -1;
  }
  if (FixtureSameName(name, "LEER") && FixtureSecond()) {
    memcpy(buffer, "zweiter", 7);
    return 7;
  }
  if (FixtureSameName(name, "ARGS")) {
    FixtureFill(buffer, QZ_PLUGIN_VALUE_SIZE, args);
    return (int32_t)strlen(buffer);
  }
  if (FixtureSameName(name, "ZULANG")) {
    memcpy(buffer, "zulang", 6);
    return QZ_PLUGIN_VALUE_SIZE + 5000;
  }
  return 0;
}

int32_t QzD_SetVar(char* name, char* value) {
  FixtureLog("SetVar %s=%s", name, value);
  return FixtureSameName(name, "WERT");
}

int32_t QzD_VarCategory(char* category) {
  FixtureLog("VarCategory", 0, 0);
  FixtureFill(category, QZ_PLUGIN_CATEGORY_SIZE, "Fixt");
  return 0;
}

int32_t QzD_ExtraVarName(int32_t index, char* name, char* description) {
  static const char* const names[] = {"L:Wert", "LS:Args", "Neg"};
  if (index < 0 || index >= 3) return 0;
  FixtureFill(name, QZ_PLUGIN_NAME_SIZE, names[index]);
  FixtureFill(description, QZ_PLUGIN_DESCRIPTION_SIZE, "Beschreibung");
  return 0;
}

int32_t QzD_ExtraEventName(int32_t index, char* name, char* description, char* para) {
  if (index != 0) return 0;
  FixtureFill(name, QZ_PLUGIN_NAME_SIZE, "Fixt_Ereignis");
  FixtureFill(description, QZ_PLUGIN_DESCRIPTION_SIZE, " Ein Ereignis ");
  FixtureFill(para, QZ_PLUGIN_DESCRIPTION_SIZE, "x");
  return 0;
}
