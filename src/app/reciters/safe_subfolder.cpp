/*
 * Checks a subfolder named by the host, segment by segment and character by character, before it
 * is put into a path or a URL.
 */
#include "reciters/safe_subfolder.h"

#include <QStringTokenizer>

namespace hifz {
namespace {

constexpr qsizetype kMaxLength = 100;
constexpr int kMaxSegments = 3;

bool isSafeCharacter(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'.' || c == u'-';
}

bool isSafeSegment(QStringView segment) {
  if (segment.isEmpty() || segment == u"." || segment == u"..") return false;
  for (const QChar c : segment) {
    if (!isSafeCharacter(c)) return false;
  }
  return true;
}

}  // namespace

bool isSafeSubfolder(QStringView subfolder) {
  // Length is counted in UTF-16 units. The tokenizer keeps empty parts, so a leading, trailing or
  // doubled '/' fails. A fourth segment fails too: "a/b/c/d" stops at d.
  if (subfolder.isEmpty() || subfolder.size() > kMaxLength) return false;
  int segments = 0;
  for (const QStringView segment : subfolder.tokenize(u'/')) {
    if (++segments > kMaxSegments || !isSafeSegment(segment)) return false;
  }
  return true;
}

}  // namespace hifz
