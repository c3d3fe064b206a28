/*
 * quazor_plugin.h - the interface between Quazor for Linux and its DLL plug-ins.
 *
 * A DLL plug-in is an ELF shared object named "QzPI<anything>.qzd" in the program
 * folder. It adds one script command (a command number above 56) and may add one
 * category of system variables ([Qz.<category>.<name>]). Quazor loads every such
 * file at start, looks up the exports below by name and calls them with the C
 * calling convention. Numbers are int32_t; texts are Windows-1252 bytes.
 *
 * Quazor loads the file only when it is a regular file (no symbolic link) owned
 * by the user or root, not writable by group or others, in a folder owned by the
 * user or root that others may not write (or that is sticky); otherwise it
 * passes the file over with a line on stderr. A second plug-in that declares a
 * command number an earlier one holds is not registered (a line on stderr).
 *
 * A complete example is examples/plugin/beispiel.c (command 80, category
 * "Beispiel"): it expands a text through SUBST, asking first for the length
 * with a NULL buffer, and reads colours through GETCOLOR.
 *
 * Buffers: where an export receives a buffer, Quazor passes n spaces followed by a
 * NUL (n is given below for each buffer). The plug-in writes at most n bytes and
 * ends its text with a NUL (or leaves the trailing spaces, which Quazor trims).
 *
 * The handshake: Quazor first calls QzD_Initialize2 with its host callback. The
 * plug-in keeps the callback and answers with
 *     abs(CRC-32 of keyword + QZ_PLUGIN_HANDSHAKE_TEXT + decimal command number)
 * (the standard CRC-32 of zlib and PNG, read as a signed 32-bit number); keyword
 * and number are those that QzD_ComParas and QzD_CmdNumber then report. Quazor
 * accepts the plug-in only when both agree; an answer of 0 refuses at once.
 * QzPluginHandshake() below computes the answer. An installation may choose its
 * own text (environment QUAZOR_PLUGIN_HANDSHAKE or the line plugin_handshake=...
 * in quazor.conf); its plug-ins must then be built with the same text.
 * The handshake is a compatibility mark, not a safety check: a library's code
 * runs as soon as it is loaded, so only install plug-ins you trust.
 *
 * Build a plug-in with, for example (from the source tree, so that -I sdk finds
 * this header):
 *     cc -shared -fPIC -I sdk -o QzPIBeispiel.qzd examples/plugin/beispiel.c
 */
#ifndef QUAZOR_PLUGIN_H
#define QUAZOR_PLUGIN_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The built-in text of the handshake. */
#define QZ_PLUGIN_HANDSHAKE_TEXT "QzPlugIn/Linux"

/* Buffer sizes (bytes before the NUL) of the exports. */
#define QZ_PLUGIN_HELPFILE_SIZE 1000
#define QZ_PLUGIN_KEYWORD_SIZE 100
#define QZ_PLUGIN_COMMENT_SIZE 1000
#define QZ_PLUGIN_DEFPARA_SIZE 1000
#define QZ_PLUGIN_RESSOURCE_SIZE 10000
#define QZ_PLUGIN_VALUE_SIZE 100000
#define QZ_PLUGIN_CATEGORY_SIZE 100
#define QZ_PLUGIN_NAME_SIZE 100
#define QZ_PLUGIN_DESCRIPTION_SIZE 1000

/*
 * The host callback. command is a request word (any case); param holds length
 * bytes, or is NUL-terminated when length is negative; flags depend on the
 * request; result is the plug-in's buffer for text answers: fill it with spaces
 * up to its capacity and end it with a NUL. A text answer is copied (without a
 * NUL) only when it fits; the callback answers its length either way, so an
 * answer above the capacity means "nothing copied, use a larger buffer".
 *
 *   RAISEERROR    message       reports a script error titled "Fehler"; the box answer
 *   INTERRUPT     label name    runs the label to its end; -1 when it ran, else 0
 *   SEARCHLABEL   label name    the label's line index, negative when missing
 *   GETCOLOR      colour text   the colour value (red + 256 green + 65536 blue) of
 *                               a colour as scripts write it: "$" and a number
 *                               or expression ("$255" red, "$RGB(255;0;0)" red,
 *                               "$&HFF0000" blue: &H is the hexadecimal form),
 *                               "W" and a display element's index ("W5"), or a
 *                               palette index 0-15 ("12" light red, "15"
 *                               white). Anything else, "$FF0000" among them (no
 *                               number), and every value out of range gives 0.
 *   GETPICTURE    picture name  a small non-zero picture ID, kept until the next
 *                               GETPICTURE; 0 when the picture does not load
 *   GETPICTUREHDC picture name  0 (there are no device contexts)
 *   SUBST         text          expands [..] references into result; flags 1: no
 *                               side effects; the length of the expanded text,
 *                               also when result is NULL (nothing is copied):
 *                               ask with NULL, then pass a buffer of that many
 *                               spaces and a NUL
 *   SETVAR        name=value    sets a script variable; flags 2: value not expanded
 *   MULTISETVAR   name=value lines separated by CR LF; the number of assignments
 *   ACTIVATE      window name   makes a script window current; 0
 *   REFRESH       -             repaints the current script window; 0
 *   MEASUREX/Y    expression    a length in the script's unit converted into the
 *                               scale mode flags (1-7, 0 = millimetres) as text
 *                               in result; the length of that text
 * Any other word answers 0. Call it only from the thread that called the plug-in.
 */
typedef int32_t (*QzHostCallback)(const char* command, const char* param, int32_t length,
                                  int32_t flags, char* result);

/* The exports every plug-in provides (all are required). */
int32_t QzD_Initialize2(QzHostCallback callback); /* the handshake answer */
int32_t QzD_CmdNumber(void);                      /* the command number (57-32767) */
int32_t QzD_RunInit(void);                        /* before each run; non-zero = ready */
int32_t QzD_Stop(void);                           /* may be called several times */
int32_t QzD_Version(void);                        /* version times 10000 */
int32_t QzD_GetHelpFile(char* helpFile);          /* fills 1000 bytes; the help ID */
/* window: the X11 window ID of the current script window (0 without X11); dc: 0 */
int32_t QzD_SetWindow(int32_t window, int32_t dc);
/* para: the third field of the script line (its parameter text) exactly as the
 * script holds it, [..] references unexpanded (expand them through SUBST). The
 * line's options, the main parameter " " among them, never reach the plug-in. */
int32_t QzD_Execute(char* para);
int32_t QzD_ComParas(char* keyword, char* comment, char* defaultPara); /* 100, 1000, 1000 */
int32_t QzD_GetRessource(char* para, char* buffer);                    /* 10000 */
/* Reads [Qz.<category>.<name> args]: name is the part after the category's dot
 * in capitals ("GROSS"), args the text after the first blank as written; the
 * form [Qz.<category>.<name>(args)] passes the same name and the text in the
 * parentheses as args, read in capitals with the name ("ARGS"). Writes the value into buffer (100000 bytes) and answers
 * its length; a negative answer takes the buffer up to its NUL; 0 = unknown
 * name (the next plug-in whose category starts with the same letter is asked).
 * noUI is -1 when no side effects are wanted.
 * The value is scanned for [..] references again, like any value the script
 * reads: a plug-in that passes on text from outside (a file, the network) lets
 * that text run references, unless the script writes the reference with "$"
 * before its "]" ([Qz.<category>.<name>$ args]), which takes the value as it
 * stands. */
int32_t QzD_GetVar(char* name, char* args, int32_t noUI, char* buffer);
int32_t QzD_SetVar(char* name, char* value); /* non-zero = the name was taken */
int32_t QzD_VarCategory(char* category);     /* 100 bytes; "" = no category */
/* Design-time lists; an empty name ends them. A name may begin with "L:" (read
 * only), "S:" (write only) or "LS:". */
int32_t QzD_ExtraVarName(int32_t index, char* name, char* description);
int32_t QzD_ExtraEventName(int32_t index, char* name, char* description, char* para);

/* The standard CRC-32 (zlib, PNG) of n bytes. */
static inline uint32_t QzPluginCrc32(const char* bytes, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= (unsigned char)bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

/* The handshake answer for a keyword, a command number and a shared text; 0 when
 * the texts are too long or the checksum has no absolute value. */
static inline int32_t QzPluginHandshakeWith(const char* keyword, int32_t number, const char* text) {
  char joined[QZ_PLUGIN_KEYWORD_SIZE + 256];
  size_t keywordLength = strlen(keyword);
  size_t textLength = strlen(text);
  size_t used;
  int32_t value;
  if (keywordLength + textLength + 12 >= sizeof joined) return 0;
  memcpy(joined, keyword, keywordLength);
  memcpy(joined + keywordLength, text, textLength);
  used = keywordLength + textLength;
  {
    char digits[12];
    int count = 0;
    uint32_t magnitude = number < 0 ? 0u - (uint32_t)number : (uint32_t)number;
    do {
      digits[count++] = (char)('0' + magnitude % 10u);
      magnitude /= 10u;
    } while (magnitude != 0u);
    if (number < 0) joined[used++] = '-';
    while (count > 0) joined[used++] = digits[--count];
  }
  value = (int32_t)QzPluginCrc32(joined, used);
  if (value == INT32_MIN) return 0;
  return value < 0 ? -value : value;
}

/* The same with the built-in text. */
static inline int32_t QzPluginHandshake(const char* keyword, int32_t number) {
  return QzPluginHandshakeWith(keyword, number, QZ_PLUGIN_HANDSHAKE_TEXT);
}

#ifdef __cplusplus
}
#endif

#endif /* QUAZOR_PLUGIN_H */
