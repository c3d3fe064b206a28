/*
 * An example DLL plug-in for Quazor for Linux: the command 80 "Beispiel" and the
 * system-variable category "Beispiel".
 *
 *   command 80, parameter text: expands the text's [..] references through the
 *     host (SUBST, asked first with a NULL buffer for the length) and stores it
 *     in capitals in the script variable "beispiel";
 *   [Qz.Beispiel.Anzahl]       how often the command ran;
 *   [Qz.Beispiel.Gross text]   the text in capitals;
 *   [Qz.Beispiel.Farbe colour] the colour's value through GETCOLOR
 *                              ("$RGB(255;0;0)" gives 255);
 *   Beispiel.Anzahl = n        sets the count.
 *
 * Build (see README.md):
 *   cc -shared -fPIC -I sdk -o QzPIBeispiel.qzd examples/plugin/beispiel.c
 * and put QzPIBeispiel.qzd beside the quazor program.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "quazor_plugin.h"

#define BEISPIEL_KEYWORD "Beispiel"
#define BEISPIEL_NUMBER 80
#define BEISPIEL_ROOM 4096

static QzHostCallback beispielHost;
static int32_t beispielCount;

static void CopyCut(char* buffer, size_t room, const char* text) {
  size_t length = strlen(text);
  if (length > room) length = room;
  memcpy(buffer, text, length);
  buffer[length] = '\0';
}

static void ToUpper(char* text) {
  for (; *text; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = (char)(*text - 'a' + 'A');
  }
}

static int SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'a' && *a <= 'z' ? (char)(*a - 32) : *a;
    char y = *b >= 'a' && *b <= 'z' ? (char)(*b - 32) : *b;
    if (x != y) return 0;
  }
  return *a == *b;
}

int32_t QzD_Initialize2(QzHostCallback callback) {
  beispielHost = callback;
  return QzPluginHandshake(BEISPIEL_KEYWORD, BEISPIEL_NUMBER);
}

int32_t QzD_CmdNumber(void) { return BEISPIEL_NUMBER; }
int32_t QzD_RunInit(void) {
  beispielCount = 0;
  return 1;
}
int32_t QzD_Stop(void) { return 1; }
int32_t QzD_Version(void) { return 10000; }

int32_t QzD_GetHelpFile(char* helpFile) {
  helpFile[0] = '\0';
  return 0;
}

int32_t QzD_SetWindow(int32_t window, int32_t dc) {
  (void)window;
  (void)dc;
  return 0;
}

int32_t QzD_Execute(char* para) {
  /* The length first (no buffer), then a buffer of that many spaces. With flags
   * 1 the first expansion has no side effects. */
  int32_t length = beispielHost("SUBST", para, -1, 1, NULL);
  if (length < 0) return 0;
  char* expanded = malloc((size_t)length + 1);
  char* assignment = malloc((size_t)length + 16);
  if (!expanded || !assignment) {
    free(expanded);
    free(assignment);
    return 0;
  }
  memset(expanded, ' ', (size_t)length);
  expanded[length] = '\0';
  /* A text that grew in between was not copied: keep nothing of it. */
  if (beispielHost("SUBST", para, -1, 0, expanded) > length) length = 0;
  expanded[length] = '\0';
  ToUpper(expanded);
  snprintf(assignment, (size_t)length + 16, "beispiel=%s", expanded);
  beispielHost("SETVAR", assignment, -1, 2, NULL);
  free(expanded);
  free(assignment);
  ++beispielCount;
  return 1;
}

int32_t QzD_ComParas(char* keyword, char* comment, char* defaultPara) {
  CopyCut(keyword, QZ_PLUGIN_KEYWORD_SIZE, BEISPIEL_KEYWORD);
  CopyCut(comment, QZ_PLUGIN_COMMENT_SIZE, "Ein Beispiel-PlugIn");
  CopyCut(defaultPara, QZ_PLUGIN_DEFPARA_SIZE, "");
  return 1;
}

int32_t QzD_GetRessource(char* para, char* buffer) {
  (void)para;
  buffer[0] = '\0';
  return 0;
}

int32_t QzD_GetVar(char* name, char* args, int32_t noUI, char* buffer) {
  (void)noUI;
  if (SameName(name, "Anzahl")) {
    return snprintf(buffer, 16, "%d", (int)beispielCount);
  }
  if (SameName(name, "Farbe")) {
    return snprintf(buffer, 16, "%d", (int)beispielHost("GETCOLOR", args, -1, 0, NULL));
  }
  if (SameName(name, "Gross")) {
    CopyCut(buffer, QZ_PLUGIN_VALUE_SIZE, args);
    ToUpper(buffer);
    return (int32_t)strlen(buffer);
  }
  return 0;
}

int32_t QzD_SetVar(char* name, char* value) {
  if (!SameName(name, "Anzahl")) return 0;
  beispielCount = (int32_t)strtol(value, NULL, 10);
  return 1;
}

int32_t QzD_VarCategory(char* category) {
  CopyCut(category, QZ_PLUGIN_CATEGORY_SIZE, "Beispiel");
  return 0;
}

int32_t QzD_ExtraVarName(int32_t index, char* name, char* description) {
  static const char* const names[] = {"LS:Anzahl", "L:Gross", "L:Farbe"};
  static const char* const texts[] = {"Wie oft der Befehl lief",
                                      "Der Text in Gro\xDF"
                                      "buchstaben",
                                      "Der Wert einer Farbe"};
  if (index < 0 || index > 2) {
    name[0] = '\0';
    return 0;
  }
  CopyCut(name, QZ_PLUGIN_NAME_SIZE, names[index]);
  CopyCut(description, QZ_PLUGIN_DESCRIPTION_SIZE, texts[index]);
  return 0;
}

int32_t QzD_ExtraEventName(int32_t index, char* name, char* description, char* para) {
  (void)index;
  (void)description;
  (void)para;
  name[0] = '\0';
  return 0;
}
