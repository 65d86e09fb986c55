/*
 * Tests the reciter catalog. It covers the list built into the program (shippedReciterList), lists
 * read from host JSON (readHostList) or from a file on disk (readKeptList), lookup by subfolder
 * (findOffer), and the choice of download hosts from an environment variable (hostsFor). Host and
 * kept lists are read against a shipped list passed as `known`: an entry whose subfolder is known
 * takes over that reciter's Arabic name and markings, and a new entry has its style, translation
 * flag and riwaya judged from its name and folder. The helpers below flatten a list to its
 * subfolders and build the compact JSON object that a host list is read from.
 */
#include "reciters/reciter_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtGlobal>

namespace hifz {
namespace {

// Searches reciters, then their offers, in order, and returns the reciter holding an offer with
// exactly this subfolder, or null. Tests compare the returned pointers to tell whether two folders
// belong to one reciter.
const Reciter* findReciter(const ReciterList& list, const QString& subfolder) {
  for (const Reciter& reciter : list.reciters) {
    for (const ReciterOffer& offer : reciter.offers) {
      if (offer.subfolder == subfolder) return &reciter;
    }
  }
  return nullptr;
}

// Flattens reciter by reciter and offer by offer, so an equality check on the result tests both
// the grouping and the order of offers inside each reciter.
QStringList subfolders(const ReciterList& list) {
  QStringList result;
  for (const Reciter& reciter : list.reciters) {
    for (const ReciterOffer& offer : reciter.offers) result << offer.subfolder;
  }
  return result;
}

// A host list is one JSON object whose keys are row numbers and whose values are entries; this
// writes such an object compactly.
QByteArray hostList(const QJsonObject& entries) {
  return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

// The bitrate is a string such as "64kbps"; readHostList turns it into the offer's kbps.
QJsonObject entry(const QString& subfolder, const QString& name, const QString& bitrate) {
  return {{"subfolder", subfolder}, {"name", name}, {"bitrate", bitrate}};
}

// The raw data file is read straight from the Qt resource and compared with the parsed list, so a
// row dropped or duplicated while parsing shows up as a count mismatch.
TEST(ShippedReciterListTest, EveryEntryOfTheDataFileIsOfferedOnceUnderASafeFolder) {
  QFile file(":/reciters/reciters.json");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList listed;
  for (const QJsonValue& row : QJsonDocument::fromJson(file.readAll())["reciters"].toArray()) {
    listed << row["subfolder"].toString();
  }

  const ReciterList list = shippedReciterList();
  const QStringList offered = subfolders(list);
  // Equal counts, together with the set check on the next line, mean every row became exactly one
  // offer and no subfolder appears twice.
  EXPECT_EQ(offered.size(), listed.size());
  EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()).size(), offered.size());
  // One to three segments of ASCII letters, digits, underscore, dot and dash, separated by single
  // slashes; no leading or trailing slash.
  const QRegularExpression safe("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+){0,2}$");
  for (const QString& subfolder : offered) {
    EXPECT_TRUE(safe.match(subfolder).hasMatch()) << subfolder.toStdString();
    EXPECT_LE(subfolder.size(), 100) << subfolder.toStdString();
    // The pattern accepts a segment made only of dots, so a parent-folder segment has to be ruled
    // out separately.
    EXPECT_FALSE(subfolder.split('/').contains("..")) << subfolder.toStdString();
  }
  // These are the hosts, in order, that hostsFor falls back to when no override is set.
  EXPECT_EQ(list.hosts, (QList<QUrl>{QUrl("https://everyayah.com/"),
                                     QUrl("https://mirrors.quranicaudio.com/everyayah/")}));
}

// Two bitrates of one voice form one reciter whose offers are stored lowest bitrate first, even
// when the looked-up folder is the higher one.
TEST(ShippedReciterListTest, BitratesOfOneVoiceAreOneReciter) {
  const ReciterList list = shippedReciterList();
  const Reciter* alafasy = findReciter(list, "Alafasy_128kbps");
  ASSERT_NE(alafasy, nullptr);
  EXPECT_EQ(alafasy->name, "Alafasy");
  EXPECT_EQ(alafasy->arabicName, QString::fromUtf8("مشاري راشد العفاسي"));
  // ASSERT rather than EXPECT, because the two index accesses below would go out of range if the
  // count were wrong.
  ASSERT_EQ(alafasy->offers.size(), 2);
  EXPECT_EQ(alafasy->offers[0].subfolder, "Alafasy_64kbps");
  EXPECT_EQ(alafasy->offers[0].kbps, 64);
  EXPECT_EQ(alafasy->offers[1].subfolder, "Alafasy_128kbps");
  EXPECT_EQ(alafasy->offers[1].kbps, 128);

  // The same voice in the other style is a reciter of its own.
  EXPECT_NE(findReciter(list, "Husary_64kbps"), findReciter(list, "Husary_Mujawwad_64kbps"));
  // The two folders spell the style and the bitrate in a different order, yet still land in the
  // same reciter.
  EXPECT_EQ(findReciter(list, "Husary_Mujawwad_64kbps"),
            findReciter(list, "Husary_128kbps_Mujawwad"));

  // Every key must be non-empty and distinct; each key is checked against the ones already seen
  // before it is added.
  QSet<QString> keys;
  for (const Reciter& reciter : list.reciters) {
    EXPECT_FALSE(reciter.key.isEmpty()) << reciter.name.toStdString();
    EXPECT_FALSE(keys.contains(reciter.key)) << reciter.key.toStdString();
    keys.insert(reciter.key);
  }
}

// Style, translation flag and riwaya are checked for folders in several naming shapes; only the
// warsh folder is expected to carry a riwaya.
TEST(ShippedReciterListTest, StyleKindAndRiwayaAreMarked) {
  struct Case {
    const char* subfolder;
    const char* style;
    bool translation;
    const char* riwaya;
  };
  // The translation cases cover a language folder, a multi-language folder and a three-segment
  // translations path, and all of them count as murattal.
  const Case cases[] = {
      {"Abdul_Basit_Murattal_64kbps", "murattal", false, ""},
      {"Abdul_Basit_Mujawwad_128kbps", "mujawwad", false, ""},
      {"Husary_128kbps_Mujawwad", "mujawwad", false, ""},
      {"Minshawy_Murattal_128kbps", "murattal", false, ""},
      {"English/Sahih_Intnl_Ibrahim_Walk_192kbps", "murattal", true, ""},
      {"MultiLanguage/Basfar_Walk_192kbps", "murattal", true, ""},
      {"translations/azerbaijani/balayev", "murattal", true, ""},
      {"warsh/warsh_Abdul_Basit_128kbps", "murattal", false, "warsh"},
  };
  const ReciterList list = shippedReciterList();
  for (const Case& c : cases) {
    const Reciter* reciter = findReciter(list, c.subfolder);
    ASSERT_NE(reciter, nullptr) << c.subfolder;
    EXPECT_EQ(reciter->style, c.style) << c.subfolder;
    EXPECT_EQ(reciter->translation, c.translation) << c.subfolder;
    EXPECT_EQ(reciter->riwaya, c.riwaya) << c.subfolder;
  }
}

// readHostList returns an empty optional for text over kMaxHostListBytes, for anything that is not
// a JSON object, and for an object with no entry that passes the checks; the one-entry list, by
// contrast, is read.
TEST(HostReciterListTest, WhatIsNotAListWithOneSoundEntryGivesNothing) {
  const QByteArray good = hostList({{"1", entry("Alafasy_64kbps", "Alafasy", "64kbps")}});
  QByteArray tooBig = good;
  // Trailing spaces keep the text valid JSON, so only its size can reject it. Whatever good's
  // length n, n + (limit + 1 − n) = limit + 1 bytes, which is exactly one byte over.
  tooBig.append(kMaxHostListBytes + 1 - good.size(), ' ');
  const struct {
    const char* label;
    QByteArray bytes;
  } cases[] = {
      {"too big", tooBig},
      {"empty", ""},
      {"not JSON", "recitations = {\"1\": 2}"},
      {"an array", "[{\"subfolder\":\"Alafasy_64kbps\",\"name\":\"A\",\"bitrate\":\"64kbps\"}]"},
      {"a string", "\"Alafasy_64kbps\""},
      {"no entries", "{}"},
      {"only the verse counts", "{\"ayahCount\":[7,286,200]}"},
      {"only unsafe entries", hostList({{"1", entry("../x", "A", "64kbps")},
                                        {"2", entry("Alafasy_64kbps", "A", "0kbps")}})},
  };
  const ReciterList known = shippedReciterList();
  for (const auto& c : cases) {
    EXPECT_FALSE(readHostList(c.bytes, known).has_value()) << c.label;
  }
  EXPECT_TRUE(readHostList(good, known).has_value());
}

// Each case adds one entry beside a sound one. The added entry is either dropped or kept on its
// own, and a bad entry never costs the whole list. Bitrates from 8 to 512 kbps are accepted with
// the unit in any letter case; folders may be up to 100 characters; names must not be blank; every
// field must be a string.
TEST(HostReciterListTest, UnsoundEntriesAreLeftOutAndTheRestKept) {
  // 100 characters is the longest folder kept; one more letter makes it too long.
  const QString longFolder = QString(100, 'a');
  const struct {
    const char* label;
    QJsonValue entry;
    bool kept;
  } cases[] = {
      {"parent folder", entry("../x", "X", "64kbps"), false},
      {"absolute folder", entry("/abs", "X", "64kbps"), false},
      {"empty segment", entry("a//b", "X", "64kbps"), false},
      {"trailing slash", entry("a/b/", "X", "64kbps"), false},
      {"parent inside", entry("a/../b", "X", "64kbps"), false},
      {"current folder", entry("./a", "X", "64kbps"), false},
      {"backslash", entry("x\\y", "X", "64kbps"), false},
      {"space", entry("a b", "X", "64kbps"), false},
      {"percent", entry("a%2e", "X", "64kbps"), false},
      {"non-ASCII", entry(QString::fromUtf8("قارئ"), "X", "64kbps"), false},
      {"four segments", entry("a/b/c/d", "X", "64kbps"), false},
      {"folder too long", entry(longFolder + "a", "X", "64kbps"), false},
      {"empty folder", entry("", "X", "64kbps"), false},
      {"blank name", entry("a", "   ", "64kbps"), false},
      {"no kbps", entry("a", "X", "0kbps"), false},
      {"too many kbps", entry("a", "X", "9999kbps"), false},
      {"below range", entry("a", "X", "7kbps"), false},
      {"above range", entry("a", "X", "513kbps"), false},
      {"bare number", entry("a", "X", "64"), false},
      {"negative", entry("a", "X", "-64kbps"), false},
      {"no bitrate", QJsonObject{{"subfolder", "a"}, {"name", "X"}}, false},
      {"no folder", QJsonObject{{"name", "X"}, {"bitrate", "64kbps"}}, false},
      {"numeric bitrate", QJsonObject{{"subfolder", "a"}, {"name", "X"}, {"bitrate", 64}}, false},
      {"numeric folder", QJsonObject{{"subfolder", 5}, {"name", "X"}, {"bitrate", "64kbps"}},
       false},
      {"numeric name", QJsonObject{{"subfolder", "a"}, {"name", 7}, {"bitrate", "64kbps"}}, false},
      {"not an object", QJsonValue("a"), false},
      {"three segments", entry("translations/azerbaijani/balayev", "X", "64Kbps"), true},
      {"dots and dashes", entry("AbdulSamad_64kbps_QuranExplorer.Com", "X", "64kbps"), true},
      {"longest folder", entry(longFolder, "X", "64kbps"), true},
      {"lowest kbps", entry("a", "X", "8kbps"), true},
      {"highest kbps", entry("a", "X", "512KBPS"), true},
  };
  const ReciterList known = shippedReciterList();
  for (const auto& c : cases) {
    // Row "1" always holds the sound entry, so a list always comes back, and the expected order is
    // row 1 then row 2.
    const auto list = readHostList(
        hostList({{"1", entry("Alafasy_64kbps", "Alafasy", "64kbps")}, {"2", c.entry}}), known);
    ASSERT_TRUE(list.has_value()) << c.label;
    // The expected second folder is read from the case's own entry; for "not an object" that read
    // is never reached, since the case is not kept.
    const QStringList expected =
        c.kept ? QStringList{"Alafasy_64kbps", c.entry["subfolder"].toString()}
               : QStringList{"Alafasy_64kbps"};
    EXPECT_EQ(subfolders(*list), expected) << c.label;
  }
}

// Names are trimmed first and then capped at 200 UTF-16 units. With 199 letters followed by a
// surrogate-pair emoji, a cut at 200 would split the pair; the expected result instead stops at
// 199, dropping the emoji and the rest.
TEST(HostReciterListTest, NamesAreTrimmedAndCapped) {
  const struct {
    QString name;
    QString expected;
  } cases[] = {
      {"  Alafasy \n", "Alafasy"},
      {QString(300, 'n'), QString(200, 'n')},
      {" " + QString(250, 'n'), QString(200, 'n')},
      {QString(199, 'n') + QString::fromUtf8("😀") + "n", QString(199, 'n')},
  };
  for (const auto& c : cases) {
    // An empty known list, so no shipped details can change the name.
    const auto list = readHostList(hostList({{"1", entry("a", c.name, "64kbps")}}), {});
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->reciters.size(), 1);
    EXPECT_EQ(list->reciters[0].name, c.expected);
  }
}

// The first entry matches a shipped subfolder: its English name comes from the host, while its
// Arabic name and style carry over from the shipped reciter. The other three are unknown, so they
// are judged by their words: "Mujawwad" gives the style, a translations folder gives the
// translation flag, and a warsh folder gives the riwaya. An unknown entry has no Arabic name.
TEST(HostReciterListTest, KnownDetailsCarryOverAndNewEntriesAreJudgedByNameAndFolder) {
  const ReciterList known = shippedReciterList();
  const auto list = readHostList(
      hostList({{"1", entry("Alafasy_128kbps", "Mishary Alafasy", "128kbps")},
                {"2", entry("New_Voice_Mujawwad_64kbps", "New Voice Mujawwad", "64kbps")},
                {"3", entry("translations/new_voice_64kbps", "(Tamil) New Voice", "64kbps")},
                {"4", entry("warsh/warsh_new_voice_64kbps", "(Warsh) New Voice", "64kbps")},
                {"ayahCount", QJsonArray{7, 286}}}),
      known);
  ASSERT_TRUE(list.has_value());
  // Hosts are never read from the host list; they come from the known list.
  EXPECT_EQ(list->hosts, known.hosts);
  // The ayahCount key holds an array, not an entry, so it adds no reciter and four remain.
  ASSERT_EQ(list->reciters.size(), 4);

  EXPECT_EQ(list->reciters[0].name, "Mishary Alafasy");
  EXPECT_EQ(list->reciters[0].arabicName, QString::fromUtf8("مشاري راشد العفاسي"));
  EXPECT_EQ(list->reciters[0].style, "murattal");

  EXPECT_EQ(list->reciters[1].style, "mujawwad");
  EXPECT_FALSE(list->reciters[1].translation);
  EXPECT_TRUE(list->reciters[1].arabicName.isEmpty());

  EXPECT_TRUE(list->reciters[2].translation);
  EXPECT_EQ(list->reciters[3].riwaya, "warsh");
  EXPECT_FALSE(list->reciters[3].translation);
}

// Rows are taken by their key read as a number, 2, 3, 4, 10, 11, not as text. Row 4 repeats row
// 2's folder and is dropped, so its different name never makes a third reciter. A bitrate suffix
// on a name, whether written as "_32kbps" or " 16 kbps", is stripped, so both Other rows join one
// reciter. Its offers come out 16 before 32 even though the 32 row came first.
TEST(HostReciterListTest, RowsAreTakenInNumberOrderAndGroupedByVoice) {
  const auto list =
      readHostList(hostList({{"10", entry("Voice_128kbps", "Voice", "128kbps")},
                             {"2", entry("Voice_64kbps", "Voice", "64kbps")},
                             {"3", entry("Other_32kbps", "Other_32kbps", "32kbps")},
                             {"4", entry("Voice_64kbps", "Copy", "64kbps")},
                             {"11", entry("Other_16kbps", "Other 16 kbps", "16kbps")}}),
                   {});
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->reciters.size(), 2);
  EXPECT_EQ(list->reciters[0].name, "Voice");
  // A list holding only this reciter, so subfolders shows that reciter's offers alone.
  EXPECT_EQ(subfolders({{}, {list->reciters[0]}}), (QStringList{"Voice_64kbps", "Voice_128kbps"}));
  EXPECT_EQ(list->reciters[1].name, "Other");
  EXPECT_EQ(subfolders({{}, {list->reciters[1]}}), (QStringList{"Other_16kbps", "Other_32kbps"}));
}

// readKeptList applies the host rules to a file on disk: good content is read with the known
// details carried over, while a file over the size limit, JSON cut short, a missing path or a
// directory each give nothing.
TEST(KeptReciterListTest, IsReadUnderTheHostsRules) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The QFile is destroyed when the lambda returns, which closes it and flushes the bytes before
  // the file is read back.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QByteArray good = hostList({{"1", entry("Alafasy_64kbps", "Alafasy", "64kbps")}});
  const ReciterList known = shippedReciterList();

  const auto kept = readKeptList(write("good.json", good), known);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(subfolders(*kept), QStringList{"Alafasy_64kbps"});
  EXPECT_EQ(kept->reciters[0].arabicName, QString::fromUtf8("مشاري راشد العفاسي"));

  // The good text plus kMaxHostListBytes spaces is over the limit whatever the good text's own
  // length.
  EXPECT_FALSE(readKeptList(write("big.json", good + QByteArray(kMaxHostListBytes, ' ')), known));
  EXPECT_FALSE(readKeptList(write("bad.json", "{\"1\":"), known));
  EXPECT_FALSE(readKeptList(dir.filePath("missing.json"), known));
  EXPECT_FALSE(readKeptList(dir.path(), known));
}

// findOffer matches the exact subfolder across all reciters; an unknown folder or an empty string
// gives null.
TEST(FindOfferTest, FindsAnOfferBySubfolder) {
  const ReciterList list = shippedReciterList();
  const ReciterOffer* offer = findOffer(list, "Husary_128kbps_Mujawwad");
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->kbps, 128);
  EXPECT_EQ(findOffer(list, "Husary_Unknown_64kbps"), nullptr);
  EXPECT_EQ(findOffer(list, ""), nullptr);
}

// Saves and restores the host variable around each test and collects Qt log messages in warnings_.
// The handler is a capture-less lambda so it can convert to the QtMessageHandler function pointer,
// which is why warnings_ has to be static.
class HostsForTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = qgetenv(kVariable);
    // qgetenv gives an empty value both when the variable is unset and when it is set empty, so
    // whether it was set is kept separately in order to restore it exactly.
    wasSet_ = qEnvironmentVariableIsSet(kVariable);
    warnings_.clear();
    previousHandler_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings_ << text; });
  }
  void TearDown() override {
    qInstallMessageHandler(previousHandler_);
    if (wasSet_) {
      qputenv(kVariable, saved_);
    } else {
      qunsetenv(kVariable);
    }
  }

  static constexpr const char* kVariable = "HIFZ_RECITER_HOST";
  static inline QStringList warnings_;
  QByteArray saved_;
  bool wasSet_ = false;
  QtMessageHandler previousHandler_ = nullptr;
};

// With the variable unset, the list's own hosts are used and nothing is logged.
TEST_F(HostsForTest, UnsetGivesTheListsHosts) {
  qunsetenv(kVariable);
  const ReciterList list = shippedReciterList();
  EXPECT_EQ(hostsFor(list), list.hosts);
  EXPECT_TRUE(warnings_.isEmpty());
}

// An http or https address replaces all the hosts with that one address. A path without a trailing
// slash gains one, for example ".../audio" becomes ".../audio/".
TEST_F(HostsForTest, AnHttpAddressReplacesEveryHost) {
  const struct {
    const char* value;
    const char* host;
  } cases[] = {
      {"http://127.0.0.1:8123/", "http://127.0.0.1:8123/"},
      {"https://mirror.example/everyayah/", "https://mirror.example/everyayah/"},
      {"http://127.0.0.1:8123/audio", "http://127.0.0.1:8123/audio/"},
  };
  const ReciterList list = shippedReciterList();
  for (const auto& c : cases) {
    qputenv(kVariable, c.value);
    EXPECT_EQ(hostsFor(list), QList<QUrl>{QUrl(c.host)}) << c.value;
  }
  EXPECT_TRUE(warnings_.isEmpty());
}

// A value with another scheme, with no scheme, with an empty host, made of free text, or with a
// space in the host is ignored: the list's hosts stay, and exactly one single-line warning naming
// the variable is logged.
TEST_F(HostsForTest, AnythingElseIsIgnoredWithOneLine) {
  const ReciterList list = shippedReciterList();
  for (const char* value : {"ftp://127.0.0.1/", "file:///tmp/", "127.0.0.1:8123", "http://",
                            "not an address", "http://exa mple/"}) {
    // Cleared for each value, so the count checked belongs to that value alone.
    warnings_.clear();
    qputenv(kVariable, value);
    EXPECT_EQ(hostsFor(list), list.hosts) << value;
    ASSERT_EQ(warnings_.size(), 1) << value;
    EXPECT_TRUE(warnings_[0].contains(kVariable)) << value;
    EXPECT_FALSE(warnings_[0].contains('\n')) << value;
  }
}

}  // namespace
}  // namespace hifz
