/*
 * Splits text in one pass over its characters. They gather in a word, endWord moves the word into
 * the current command, and endCommand moves that command into the result; the inWord flag and the
 * line counters link these steps.
 */
#include "engine/console/ConsoleParser.h"

namespace Engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Call only after IsEscapable has accepted the character; the two lists must stay in step.
char Unescape(char c) {
  switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;  // '"' and '\\'
  }
}

bool IsEscapable(char c) { return c == '"' || c == '\\' || c == 'n' || c == 'r' || c == 't'; }

}  // namespace

ConsoleParseResult ConsoleParser::Parse(std::string_view text) {
  ConsoleParseResult result;
  ConsoleCommandLine command;
  std::string word;
  bool inWord = false;  // a word has started, even if empty ("")
  int line = 1;
  int wordLine = 1;

  auto endWord = [&] {
    if (!inWord) return;
    // The first word sets the command's line, so blank lines before it do not count.
    if (command.words.empty()) command.line = wordLine;
    command.words.push_back(std::move(word));
    word.clear();
    inWord = false;
  };
  auto endCommand = [&] {
    endWord();
    if (!command.words.empty()) result.commands.push_back(std::move(command));
    // The command was moved from, so it is replaced to start the next one with no words.
    command = ConsoleCommandLine{};
  };

  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size() && IsEscapable(text[i + 1])) {
      if (!inWord) wordLine = line;
      inWord = true;
      word += Unescape(text[i + 1]);
      i += 2;
      continue;
    }
    // A quote joins the word around it: a"b c"d is the single word ab cd. Setting inWord here also
    // lets "" yield an empty word.
    if (c == '"') {
      int quoteLine = line;
      if (!inWord) wordLine = line;
      inWord = true;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char q = text[i];
        if (q == '"') {
          closed = true;
          ++i;
          break;
        }
        if (q == '\\' && i + 1 < text.size() && IsEscapable(text[i + 1])) {
          word += Unescape(text[i + 1]);
          i += 2;
          continue;
        }
        if (q == '\n') ++line;
        word += q;
        ++i;
      }
      if (!closed) {
        // Commands already parsed are dropped too, so text with an error never runs in part. The
        // line reported is where the quote opened.
        result.commands.clear();
        result.error = "unclosed quote";
        result.errorLine = quoteLine;
        return result;
      }
      continue;
    }
    if (c == '\n' || c == ';') {
      endCommand();
      if (c == '\n') ++line;
      ++i;
      continue;
    }
    if (IsBlank(c)) {
      endWord();
      ++i;
      continue;
    }
    // Only a '#' before a command's first word starts a comment; echo #1 keeps it. The new line is
    // left for the branch above, which counts it.
    if (c == '#' && !inWord && command.words.empty()) {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (!inWord) wordLine = line;
    inWord = true;
    word += c;
    ++i;
  }
  // Text need not end with ';' or a new line, so the last command is closed here.
  endCommand();
  return result;
}

}  // namespace Engine
