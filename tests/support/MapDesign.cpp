/*
 * Turns the maps' markdown design page into plain structs and compares them, first with each other
 * and then with a loaded map scene. Reading goes in layers: lines become sections with tables,
 * cells become numbers and lists, and these fill one DesignMap for each matching heading. Findings
 * are collected as text instead of stopping at the first, so one run can show many differences.
 * CheckDesignRules needs only the parsed page, while CheckMapScene also looks in the current
 * engine for characters and portals and in GameData's static tables, so the scene has to be loaded
 * before it is called.
 */
#include "tests/support/MapDesign.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerAIController.h"
#include "game/characters/PlayerAIShopingController.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationCar.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationNextMap.h"
#include "game/floor/LocationNone.h"
#include "game/floor/MapController.h"

namespace sf::test {

namespace {

// Cuts white space from both ends. An all-blank string is emptied by the first erase, and the
// second then has nothing to remove.
std::string Trim(std::string s) {
  // The parameter is unsigned char because isspace is undefined for negative values, which the
  // bytes of UTF-8 text can be where char is signed.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // The reverse search stops at the last character to keep, and base() turns that into the
  // position just after it, where the erase has to begin.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// "`MACHINE`" -> "MACHINE"
std::string Unquote(std::string s) {
  // Trimming comes first so that the backticks are really the first and last characters. A lone
  // backtick is shorter than two characters and stays as it is.
  s = Trim(s);
  if (s.size() >= 2 && s.front() == '`' && s.back() == '`') s = s.substr(1, s.size() - 2);
  return s;
}

// The page writes minus as U+2212 in prose.
std::string AsciiMinus(std::string s) {
  // The minus sign takes three bytes in UTF-8, hence the length of 3. Each pass removes one of
  // them, so the loop ends.
  for (size_t at; (at = s.find("\xE2\x88\x92")) != std::string::npos;) s.replace(at, 3, "-");
  return s;
}

// One markdown table. rows and rowLines run in parallel: rowLines[r] is the page line of rows[r],
// which lets a message point at the row itself.
struct Table {
  int line = 0;  // 1-based line of the header
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> rowLines;

  // Finds a column by its header text, with or without backticks. Gives -1 when there is none,
  // which callers use as the test for what kind of table this is.
  int Column(const std::string& name) const {
    for (size_t i = 0; i < header.size(); ++i)
      if (Unquote(header[i]) == name) return static_cast<int>(i);
    return -1;
  }
};

// Splits a table line at its pipes. "| 3 | | yes |" gives "3", "" and "yes": the empty middle cell
// is kept, or the cells after it would slide under the wrong headers.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < line.size(); ++i) {  // past the leading '|'
    if (line[i] == '|') {
      cells.push_back(Trim(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  // Text after the last pipe counts as a cell only if it is not blank, so a row may leave out its
  // closing pipe without losing its last value.
  if (!Trim(cell).empty()) cells.push_back(Trim(cell));
  return cells;
}

// True for the dashes under a header, such as "|---|:--:|". A row whose cells are all blank
// matches too and is skipped like a rule.
bool IsRule(const std::string& line) { return line.find_first_not_of("|-: ") == std::string::npos; }

// A level-two heading with what follows it up to the next one. Table lines are kept in text as
// well as parsed into tables.
struct Section {
  std::string heading;
  int line = 0;
  std::vector<std::string> text;  // its lines, heading excluded
  std::vector<Table> tables;
};

// Splits the page in a single pass. Whatever stands before the first "## " heading goes into a
// leading section with an empty heading.
std::vector<Section> Sections(const std::vector<std::string>& lines) {
  // Starting with one section keeps out.back() valid from the first line on.
  std::vector<Section> out(1);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.starts_with("## ")) {
      out.push_back(Section{l.substr(3), int(i + 1), {}, {}});
      continue;
    }
    Section& s = out.back();
    s.text.push_back(l);
    if (!l.starts_with("|")) continue;
    // A table begins where the line above is not a table line. Since a heading is not one either,
    // the first table line of a section opens a table, and the tables.back() below has something
    // to return.
    const bool isNewTable = i == 0 || !lines[i - 1].starts_with("|");
    if (isNewTable) {
      s.tables.push_back(Table{int(i + 1), Cells(l), {}, {}});
    } else if (!IsRule(l)) {
      s.tables.back().rows.push_back(Cells(l));
      s.tables.back().rowLines.push_back(int(i + 1));
    }
  }
  return out;
}

// Reads a cell that holds one whole number, with optional backticks and either minus sign. The
// entire cell must be used up: "12a" stops after two of its three characters and gives false. On
// false, out may already have been changed, so callers must not rely on it.
bool ToInt(const std::string& text, int& out) {
  const std::string t = AsciiMinus(Unquote(text));
  if (t.empty()) return false;
  size_t used = 0;
  // stoi throws both for text without a number and for a number too large for int, and both count
  // as unreadable.
  try {
    out = std::stoi(t, &used);
  } catch (...) {
    return false;
  }
  return used == t.size();
}

// "[1, 2]" or "[]"
template <class T>
bool ToList(const std::string& text, std::vector<T>& out) {
  // "[]" leaves an empty string between the brackets, so the loop does not run and the result is a
  // valid empty list.
  std::string t = Trim(text);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  t = t.substr(1, t.size() - 2);
  out.clear();
  std::stringstream in(t);
  for (std::string item; std::getline(in, item, ',');) {
    item = AsciiMinus(Trim(item));
    // An empty item, as in "[1,,2]", makes the whole list unreadable rather than being skipped. On
    // failure out keeps the items read so far.
    if (item.empty()) return false;
    try {
      size_t used = 0;
      if constexpr (std::is_same_v<T, int>) out.push_back(std::stoi(item, &used));
      else out.push_back(std::stod(item, &used));
      if (used != item.size()) return false;
    } catch (...) {
      return false;
    }
  }
  return true;
}

// "`name` value" pairs of a paragraph: "`indexCarActive` 14, `nextMap` −1".
std::map<std::string, int> NamedNumbers(const std::string& paragraph) {
  std::map<std::string, int> out;
  // The number part takes in commas, so "`reward` 1,500, `nextMap` 2" first matches "1,500,".
  // Removing the commas below leaves 1500, whether they group thousands or end the phrase.
  static const std::regex pair("`(\\w+)` (-?[0-9][0-9,]*)");
  // The regex iterators and their matches point into this string, so it has to be a named variable
  // that outlives the loop.
  const std::string text = AsciiMinus(paragraph);
  for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it) {
    std::string digits = (*it)[2];
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    if (!digits.empty() && digits.back() == ',') digits.pop_back();
    // A name that occurs twice keeps its last number.
    out[(*it)[1]] = std::stoi(digits);
  }
  return out;
}

// The paragraph that starts with `start`, joined into one line.
std::string Paragraph(const Section& s, const std::string& start) {
  // Stays empty if no line begins with the wanted text, and NamedNumbers then yields an empty map.
  std::string out;
  bool in = false;
  for (const std::string& l : s.text) {
    if (!in && l.starts_with(start)) in = true;
    if (!in) continue;
    // A blank line ends the paragraph. Lines are joined with a space so that a name and its number
    // still match as a pair when the page wraps between them.
    if (Trim(l).empty()) break;
    out += l + " ";
  }
  return out;
}

// Picks the first table that has all the given columns, in whatever order they stand, or nullptr.
// The pointer goes into the vector passed in and is valid only while that vector is unchanged.
const Table* TableWith(const std::vector<Table>& tables, std::initializer_list<const char*> columns) {
  for (const Table& t : tables) {
    bool all = true;
    for (const char* c : columns) all = all && t.Column(c) >= 0;
    if (all) return &t;
  }
  return nullptr;
}

// A missing column and a row that is too short both give an empty string. ToInt and ToList reject
// that, so the gap surfaces as a row that does not read.
std::string Cell(const Table& t, size_t row, const char* column) {
  const int c = t.Column(column);
  return c >= 0 && size_t(c) < t.rows[row].size() ? t.rows[row][size_t(c)] : std::string();
}

// Writes a list the way the page does, "[1, 2]", so that two lists can be compared and shown in
// messages as text.
std::string Join(const std::vector<int>& v) {
  std::string s = "[";
  for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
  return s + "]";
}

}  // namespace

// For row 15 and "Hen house (rating dialog)", the name is cut at " (" to "Hen house", the space
// marks a new word, and the result is "15_HenHouse". Without a note find gives npos, and substr
// keeps the whole text.
std::string DesignLocation::ObjectName() const {
  std::string name = location.substr(0, location.find(" ("));
  std::string out = std::to_string(row) + "_";
  bool isWordStart = true;
  for (char c : name) {
    if (c == ' ' || c == '-') {
      isWordStart = true;
      continue;
    }
    // Other punctuation is dropped without ending the word or using up a pending capital, so the
    // next letter or digit is treated as if the sign were not there.
    if (!std::isalnum(static_cast<unsigned char>(c))) continue;
    out += isWordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    isWordStart = false;
  }
  return out;
}

// Negative entries count as zero, so they cannot lower the total that the customer and queue
// checks rely on.
int DesignMap::MaxCustomers() const {
  int n = 0;
  for (const DesignLocation& l : locations) n += std::max(0, l.activeCustomer);
  return n;
}

// Searches by row number rather than indexing, because rows that could not be read are left out
// and positions may then differ from numbers. Gives nullptr if no row has that number.
const DesignLocation* DesignMap::Row(int row) const {
  for (const DesignLocation& l : locations)
    if (l.row == row) return &l;
  return nullptr;
}

// Works in two passes: the map sections first, then the goods and buying tables, which are matched
// to the maps by mart number. Messages are appended to errors without clearing it, and maps with
// faults are still returned, so the caller has to look at errors too.
std::vector<DesignMap> ReadMapDesign(const std::filesystem::path& page, std::vector<std::string>& errors) {
  std::ifstream in(page);
  if (!in) {
    errors.push_back(page.string() + ": cannot be read");
    return {};
  }
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  const std::vector<Section> sections = Sections(lines);
  const std::string file = page.filename().string();
  auto Fault = [&](int line, const std::string& what) { errors.push_back(fmt::format("{}:{}: {}", file, line, what)); };

  std::vector<DesignMap> maps;
  // Matched against headings that have already lost their "## ". The three groups are the mart
  // number, the scene name and idMap; sections with other headings are passed over here.
  static const std::regex mapHeading(R"(^\d+\. Mart (\d+) .*\(`(\w+)`, idMap (\d+)\))");
  for (const Section& s : sections) {
    std::smatch m;
    if (!std::regex_search(s.heading, m, mapHeading)) continue;
    DesignMap map;
    map.mart = std::stoi(m[1]);
    map.scene = m[2];
    map.idMap = std::stoi(m[3]);
    // "`MapConfig`: ... . `MapProcessData`: ..." in one paragraph.
    const std::string config = Paragraph(s, "`MapConfig`");
    // One paragraph holds both sets of numbers, so it is split at the second name to keep them
    // apart. If that name is absent, substr up to npos gives the whole paragraph to mapConfig and
    // processData stays empty.
    const size_t process = config.find("`MapProcessData`");
    map.mapConfig = NamedNumbers(config.substr(0, process));
    if (process != std::string::npos) map.processData = NamedNumbers(config.substr(process));
    for (const char* key : {"indexCarActive", "indexThiefActive", "nextMap", "reward", "moneyBase"})
      if (!map.mapConfig.count(key)) Fault(s.line, fmt::format("{} has no `{}` in its `MapConfig` line", map.scene, key));

    // These columns identify the table. A missing activeCustomer or counts column shows up below
    // instead, as a fault on every row.
    const Table* table = TableWith(s.tables, {"#", "kind", "location", "priceUnlock", "locationUnlocks"});
    if (!table) {
      Fault(s.line, map.scene + " has no locations table");
    } else {
      for (size_t r = 0; r < table->rows.size(); ++r) {
        DesignLocation l;
        const int at = table->rowLines[r];
        bool ok = ToInt(Cell(*table, r, "#"), l.row) && ToInt(Cell(*table, r, "priceUnlock"), l.priceUnlock) &&
                  ToInt(Cell(*table, r, "activeCustomer"), l.activeCustomer) &&
                  ToList(Cell(*table, r, "locationUnlocks"), l.locationUnlocks);
        l.kind = Unquote(Cell(*table, r, "kind"));
        l.location = Cell(*table, r, "location");
        l.what = Cell(*table, r, "what it does");
        l.productUnlock = Unquote(Cell(*table, r, "productUnlock"));
        l.zoomAction = Unquote(Cell(*table, r, "zoomAction"));
        // Only the exact words "yes" and "no" are accepted, so a blank or misspelt cell is
        // reported rather than taken as "no".
        const std::string counts = Cell(*table, r, "counts");
        ok = ok && (counts == "yes" || counts == "no") && !l.kind.empty() && !l.location.empty();
        l.counts = counts == "yes";
        std::smatch slot;
        static const std::regex staffSlot(R"(staff slot (\d+))");
        // The slot number is taken from the prose: "hires a farmer (staff slot 0)" gives 0.
        // Without that phrase staffSlot keeps its -1.
        if (std::regex_search(l.what, slot, staffSlot)) l.staffSlot = std::stoi(slot[1]);
        l.isCashierHire = l.what.find("hires a cashier") != std::string::npos;
        // An unreadable row is reported and left out. The rows after it then sit one place too
        // early, which CheckDesignRules reports as rows out of order.
        if (!ok) Fault(at, map.scene + ": a location row that does not read");
        else map.locations.push_back(l);
      }
    }
    // Upgrade slots: the machine table has a `machine` column, the staff table `staff`.
    for (const Table& t : s.tables) {
      const bool isMachines = t.Column("machine") >= 0, isStaff = t.Column("staff") >= 0;
      // An upgrade table needs slot, location and one of the two naming columns; the other tables
      // of the section are skipped.
      if (t.Column("slot") < 0 || t.Column("location") < 0 || (!isMachines && !isStaff)) continue;
      for (size_t r = 0; r < t.rows.size(); ++r) {
        // Both maps are keyed by location row with the slot as value. If a location is listed
        // twice, the later row wins.
        int slot = -1, row = -1;
        if (!ToInt(Cell(t, r, "slot"), slot) || !ToInt(Cell(t, r, "location"), row)) {
          Fault(t.rowLines[r], map.scene + ": an upgrade slot row that does not read");
          continue;
        }
        (isMachines ? map.machineSlotOfLocation : map.staffSlotOfLocation)[row] = slot;
      }
    }
    maps.push_back(std::move(map));
  }
  if (maps.empty()) errors.push_back(file + ": no map section (\"## N. Mart K ... (`MapNN`, idMap I)\")");

  // The goods tables are keyed by "Mart K".
  std::vector<Table> all;
  // Tables from all sections are copied together because those keyed by mart may stand under any
  // heading. goods and buys point into this vector, so nothing may be added to it afterwards.
  for (const Section& s : sections) all.insert(all.end(), s.tables.begin(), s.tables.end());
  const Table* goods = TableWith(all, {"map", "goods and price"});
  const Table* buys = TableWith(all, {"map", "itemMaxCanBuys", "rateItemBuys"});
  for (DesignMap& map : maps) {
    const std::string mart = "Mart " + std::to_string(map.mart);
    bool hasGoods = false, hasBuys = false;
    // The null test makes a missing goods table act like one without rows, and the check after the
    // loops then reports it for each map.
    for (size_t r = 0; goods && r < goods->rows.size(); ++r) {
      // The whole cell is compared, so "Mart 1" does not pick up the row of "Mart 10".
      if (Cell(*goods, r, "map") != mart) continue;
      hasGoods = true;
      // One cell can list several goods, each as a name in backticks followed by its price, and
      // every match adds an entry.
      static const std::regex priced("`([A-Z_]+)` ([0-9]+)");
      const std::string text = Cell(*goods, r, "goods and price");
      for (std::sregex_iterator it(text.begin(), text.end(), priced), end; it != end; ++it)
        map.prices.emplace_back((*it)[1], std::stoi((*it)[2]));
    }
    for (size_t r = 0; buys && r < buys->rows.size(); ++r) {
      if (Cell(*buys, r, "map") != mart) continue;
      hasBuys = ToList(Cell(*buys, r, "itemMaxCanBuys"), map.itemMaxCanBuys) &&
                ToList(Cell(*buys, r, "rateItemBuys"), map.rateItemBuys);
      if (!hasBuys) Fault(buys->rowLines[r], mart + ": the buying rules do not read");
    }
    if (!hasGoods || map.prices.empty()) errors.push_back(fmt::format("{}: no goods prices for {}", file, mart));
    // Said only when the table exists. Without the table the next line reports that instead, so a
    // map does not get both messages.
    if (!hasBuys && buys) errors.push_back(fmt::format("{}: no buying rules for {}", file, mart));
    if (!buys) errors.push_back(fmt::format("{}: no buying rules table", file));
  }
  return maps;
}

// Checks the page against itself, with no scene needed. The position i, not the row's own number,
// is what the reveal lists are tested against.
std::vector<std::string> CheckDesignRules(const DesignMap& d) {
  std::vector<std::string> out;
  const int n = static_cast<int>(d.locations.size());
  auto Say = [&](int row, const std::string& what) { out.push_back(fmt::format("{} row {}: {}", d.scene, row, what)); };
  int counted = 0;
  for (int i = 0; i < n; ++i) {
    const DesignLocation& l = d.locations[size_t(i)];
    if (l.row != i) Say(l.row, fmt::format("rows run 0..{} in order, this is the {}th", n - 1, i));
    if (l.priceUnlock <= 0) Say(i, fmt::format("priceUnlock {} never builds", l.priceUnlock));
    counted += l.counts ? 1 : 0;
    // Reveals may only point forward. With 4 locations, row 1 may list 2 and 3, but 1 itself or 4
    // is reported. Together with the exactly-one rule below, this means that every location can be
    // reached from location 0.
    for (int x : l.locationUnlocks)
      if (x <= i || x >= n) Say(i, fmt::format("locationUnlocks lists {}, not a later location", x));
  }
  // Starts at 1 because location 0 is the one offered at the start and needs no reveal. Only
  // earlier rows are counted, and a number repeated within one list counts each time, so "[2, 2]"
  // is reported as two.
  for (int x = 1; x < n; ++x) {
    int by = 0;
    for (int i = 0; i < x; ++i) by += int(std::count(d.locations[size_t(i)].locationUnlocks.begin(),
                                                     d.locations[size_t(i)].locationUnlocks.end(), x));
    if (by != 1) Say(x, fmt::format("revealed by {} earlier locations, not exactly one", by));
  }
  if (d.processData.count("quantityLocation") && d.processData.at("quantityLocation") != counted)
    out.push_back(fmt::format("{}: quantityLocation {} but {} rows count", d.scene, d.processData.at("quantityLocation"),
                              counted));
  // Vans start at the loading dock.
  if (d.mapConfig.count("indexCarActive")) {
    const int car = d.mapConfig.at("indexCarActive");
    // A negative index, such as -1 for no vans, has no row to test and is skipped, as is an index
    // past the last row.
    if (car >= 0 && car < n && d.locations[size_t(car)].kind != "MAP")
      Say(car, "indexCarActive names it, but it is no loading dock (kind MAP)");
  }
  const bool hasPortal =
      std::any_of(d.locations.begin(), d.locations.end(), [](const DesignLocation& l) { return l.kind == "NEXTMAP"; });
  // nextMap is -1 exactly when the map has no portal. Either one without the other is reported: a
  // next map with no way there, or a portal leading nowhere.
  if (d.mapConfig.count("nextMap") && hasPortal != (d.mapConfig.at("nextMap") != -1))
    out.push_back(fmt::format("{}: nextMap {} with{} a portal", d.scene, d.mapConfig.at("nextMap"), hasPortal ? "" : "out"));
  return out;
}

// Goes through the map's own numbers, each location with its build spot, the goods, the
// characters, the queues, the portal and the progress table. A missing object gives a message and
// skips only the checks that depend on it.
std::vector<std::string> CheckMapScene(const DesignMap& d, const GamePlayController& map) {
  std::vector<std::string> out;
  auto Say = [&](const std::string& what) { out.push_back(d.scene + ": " + what); };
  auto SayRow = [&](const DesignLocation& l, const std::string& field, const std::string& what) {
    out.push_back(fmt::format("{} row {} ({}) {}: {}", d.scene, l.row, l.location, field, what));
  };
  // Takes the scene's value first and the design's second, and the message depends on that order.
  // Both must be comparable with each other and printable by fmt.
  auto Differs = [&](const DesignLocation& l, const std::string& field, const auto& scene, const auto& design) {
    if (scene == design) return;
    SayRow(l, field, fmt::format("the scene has {}, the design {}", scene, design));
  };

  // ---- the map's own table ----
  if (map.idMap != d.idMap) Say(fmt::format("idMap: the scene has {}, the design {}", map.idMap, d.idMap));
  const MapConfig& config = map._mapConfig;
  const std::pair<const char*, int> fields[] = {{"indexCarActive", config.indexCarActive},
                                                {"indexThiefActive", config.indexThiefActive},
                                                {"nextMap", config.nextMap},
                                                {"reward", config.reward},
                                                {"moneyBase", config.moneyBase}};
  // A number the page does not give is skipped here, since ReadMapDesign has already reported it.
  for (const auto& [name, value] : fields)
    if (d.mapConfig.count(name) && d.mapConfig.at(name) != value)
      Say(fmt::format("{}: the scene has {}, the design {}", name, value, d.mapConfig.at(name)));

  const size_t n = d.locations.size();
  // Wrong sizes are reported once here. The loop below still checks the rows that exist and tests
  // each index before using it.
  if (config.locations.size() != n) Say(fmt::format("_mapConfig.locations: {} entries, the design has {}", config.locations.size(), n));
  if (map._locations.size() != n) Say(fmt::format("_locations: {} entries, the design has {}", map._locations.size(), n));
  if (map._builds.size() != n) Say(fmt::format("_builds: {} entries, the design has {}", map._builds.size(), n));

  for (const DesignLocation& l : d.locations) {
    // A negative row turns into a huge unsigned number and so fails the bounds tests below.
    const size_t i = size_t(l.row);
    if (i < config.locations.size()) {
      const MapLocation& m = config.locations[i];
      // The design holds enum values as member names, so the scene's values are turned into names
      // and compared as text.
      Differs(l, "locationType", std::string(EnumName(m.locationType)), l.kind);
      Differs(l, "index", m.index, l.row);
      Differs(l, "productUnlock", std::string(EnumName(m.productUnlock)), l.productUnlock);
      Differs(l, "priceUnlock", m.priceUnlock, l.priceUnlock);
      Differs(l, "activeCustomer", m.activeCustomer, l.activeCustomer);
      Differs(l, "locationUnlocks", Join(m.locationUnlocks), Join(l.locationUnlocks));
      Differs(l, "zoomAction", std::string(EnumName(m.zoomAction)), l.zoomAction);
      // The expected role is derived from the prose, with cashier tested first: "hires a farmer
      // (staff slot 0)" expects FARMER, and a staff slot that names neither farmer nor chef
      // expects SHELVES. Rows that hire nobody expect NONE. The words must match the enum's own
      // spelling, CASHER included.
      const std::string human = l.staffSlot >= 0 || l.isCashierHire
                                    ? (l.isCashierHire ? "CASHER"
                                       : l.what.find("farmer") != std::string::npos ? "FARMER"
                                       : l.what.find("chef") != std::string::npos   ? "CHEF"
                                                                                    : "SHELVES")
                                    : "NONE";
      Differs(l, "humanType", std::string(EnumName(m.humanType)), human);
      if (m.isUnlock) SayRow(l, "isUnlock", "true, but nothing is built before the player builds it");
    }
    LocationBase* location = i < map._locations.size() ? map._locations[i].Get() : nullptr;
    if (!location) {
      if (i < map._locations.size()) SayRow(l, "location", "no location object");
      // Everything below needs the location object, so the rest of this row is skipped.
      continue;
    }
    GameObject* object = location->gameObject();
    Differs(l, "object name", object->name, l.ObjectName());
    Differs(l, "kind", std::string(EnumName(location->_locationType)), l.kind);
    if (object->activeSelf()) SayRow(l, "location", "built on first play");

    LocationBuild* build = i < map._builds.size() ? map._builds[i].Get() : nullptr;
    if (!build) {
      SayRow(l, "build spot", "none");
    } else {
      const bool offered = build->gameObject()->activeSelf();
      // On first play only the build spot of location 0 may be showing; the others wait until an
      // earlier location reveals them.
      if (offered != (i == 0)) SayRow(l, "build spot", offered ? "offered on first play" : "not offered on first play");
      // The spot must refer to the very object held in _locations, not just to one with the same
      // name.
      if (build->goResult.Get() != object) SayRow(l, "build spot", "does not build this location");
    }

    if (auto* machine = dynamic_cast<LocationMachine*>(location)) {
      const auto slot = d.machineSlotOfLocation.find(l.row);
      // Whether a machine can be upgraded follows from the design: it can if the upgrade table
      // lists its row.
      const bool hasSlot = slot != d.machineSlotOfLocation.end();
      Differs(l, "isUpdate", machine->isUpdate, hasSlot);
      // The slot number is compared only when both sides agree that there is an upgrade, so one
      // mistake does not give two messages.
      if (hasSlot && machine->isUpdate) Differs(l, "indexUpdate", machine->indexUpdate, slot->second);
    }
    if (l.staffSlot >= 0 || l.isCashierHire) {
      auto* slot = dynamic_cast<LocationNone*>(location);
      if (!slot) {
        SayRow(l, "staff slot", "the location is no staff slot");
        continue;
      }
      // Cashiers are hired through the same kind of location but have no upgrades, so their slot
      // must have isUpdate off.
      const bool isUpgraded = !l.isCashierHire;
      Differs(l, "isUpdate", slot->isUpdate, isUpgraded);
      if (isUpgraded && slot->isUpdate) Differs(l, "idUpdate", slot->idUpdate, l.staffSlot);
      // The page gives the staff slot twice, in the location's prose and in the upgrade table, and
      // this compares the two.
      if (isUpgraded && d.staffSlotOfLocation.count(l.row) && d.staffSlotOfLocation.at(l.row) != l.staffSlot)
        SayRow(l, "staff slot", "the staff upgrade table gives another slot");
      // The hired character has to be the first entry of goActives. An empty list or an empty
      // first entry counts as no staff.
      auto* hired = slot->goActives.empty() || !slot->goActives[0]
                        ? nullptr
                        : slot->goActives[0]->GetComponent<PlayerAIController>();
      if (!hired) SayRow(l, "goActives", "its first object is no staff character");
      else if (hired->gameObject()->activeSelf()) SayRow(l, "goActives", "the staff is at work before it is hired");
    }
  }

  // ---- goods ----
  const ItemConfig& items = map._itemConfig;
  // Goods are checked in both directions: each price on the page must be in the scene, and the
  // loop after this one looks for scene prices that the page does not list.
  for (const auto& [goods, price] : d.prices) {
    const std::optional<ItemType> parsed = EnumParse<ItemType>(goods);
    if (!parsed) {
      Say(fmt::format("goods {}: no such goods", goods));
      continue;
    }
    const ItemType type = *parsed;
    if (items.GetItemPrice(type) != price)
      Say(fmt::format("_itemConfig price of {}: the scene has {}, the design {}", goods, items.GetItemPrice(type), price));
  }
  for (const ItemData& entry : items.items) {
    const std::string goods(EnumName(entry.itemType));
    const bool isListed = std::any_of(d.prices.begin(), d.prices.end(), [&](auto& p) { return p.first == goods; });
    // Goods the design does not list may stay in the scene's table as long as their price is 0.
    if (!isListed && entry.price != 0) Say(fmt::format("_itemConfig prices {} at {}, the design does not sell it", goods, entry.price));
  }
  // Size and order both matter here and for the rates below, and the rates are compared exactly,
  // without a tolerance.
  if (items.itemMaxCanBuys != d.itemMaxCanBuys)
    Say(fmt::format("itemMaxCanBuys: the scene has {}, the design {}", Join(items.itemMaxCanBuys), Join(d.itemMaxCanBuys)));
  if (items.rateItemBuys != d.rateItemBuys)
    Say(fmt::format("rateItemBuys: the scene has [{}], the design [{}]", fmt::join(items.rateItemBuys, ", "),
                    fmt::join(d.rateItemBuys, ", ")));
  // Every goods on sale in the design has its price.
  std::set<std::string> onSale;
  // The set gives one message per goods even when several locations unlock the same one.
  for (const DesignLocation& l : d.locations)
    if (l.productUnlock != "NONE") onSale.insert(l.productUnlock);
  for (const std::string& goods : onSale)
    if (std::none_of(d.prices.begin(), d.prices.end(), [&](auto& p) { return p.first == goods; }))
      Say(fmt::format("goods {} go on sale without a price in the goods table", goods));

  // ---- characters and their points ----
  const int customers = d.MaxCustomers();
  const MapController* points = map._mapController.Get();
  if (!points) Say("_mapController: none");
  int shoppers = 0;
  // Only entries that carry a customer controller count as shoppers, so empty slots cannot make up
  // the number the design needs. Having more than needed is fine.
  for (size_t k = 0; k < map._playerShopings.size(); ++k) {
    GameObject* g = map._playerShopings[k].Get();
    auto* c = g ? g->GetComponent<PlayerAIShopingController>() : nullptr;
    if (!c) {
      Say(fmt::format("_playerShopings[{}]: no customer", k));
      continue;
    }
    ++shoppers;
    if (g->activeSelf()) Say(fmt::format("_playerShopings[{}]: in the store before the first desk", k));
  }
  if (shoppers < customers) Say(fmt::format("customers: {} in the scene, the design lets {} in", shoppers, customers));
  // Searches the whole current engine rather than the given map, so characters left over from
  // another loaded scene would be checked too.
  std::vector<PlayerAIController*> ais = Engine::Current().FindObjectsOfType<PlayerAIController>(true);
  if (points) {
    if (points->transPosShoping.empty()) Say("_mapController: no entrance point (transPosShoping)");
    for (PlayerAIController* ai : ais) {
      // idInMap indexes both point lists, so each character needs a filled entry at the same place
      // in both. A negative id becomes a huge index and is reported as having no point.
      const size_t k = size_t(ai->idInMap);
      const bool hasHome = k < points->transPosIdle.size() && points->transPosIdle[k];
      const bool hasStart = k < points->transPosStart.size() && points->transPosStart[k];
      if (!hasHome || !hasStart)
        Say(fmt::format("{} (idInMap {}): no {} point", ai->gameObject()->name, ai->idInMap, hasHome ? "start" : "home"));
    }
  }
  // The first van comes with location indexCarActive and the thief with indexThiefActive.
  const auto IsOnMap = [&](const char* key) {
    // The order of the tests matters: at() throws for a missing key, and the sign must be known
    // before the cast to unsigned. An index of -1 switches the checks that use it off.
    return d.mapConfig.count(key) && d.mapConfig.at(key) >= 0 && size_t(d.mapConfig.at(key)) < n;
  };
  if (IsOnMap("indexCarActive")) {
    // Counts filled entries, since a list of empty references offers no van spot.
    const auto spots = std::count_if(map._cars.begin(), map._cars.end(), [](const Ref<LocationCar>& c) { return bool(c); });
    if (spots == 0) Say("_cars: no van spot for the vans that start with location " + std::to_string(d.mapConfig.at("indexCarActive")));
  }
  if (IsOnMap("indexThiefActive")) {
    if (!map.aiThief) Say("aiThief: no thief");
    else if (map.aiThief->activeSelf()) Say("aiThief: in the store before it is sent");
    if (points && points->transPosThief.empty()) Say("_mapController: no thief point (transPosThief)");
  }

  for (const DesignLocation& l : d.locations) {
    // Rows beyond the scene's list are passed over, as the size check above has already reported
    // them.
    if (l.kind != "CASHIER" || size_t(l.row) >= map._locations.size()) continue;
    auto* desk = dynamic_cast<LocationCashier*>(map._locations[size_t(l.row)].Get());
    if (!desk) {
      SayRow(l, "desk", "the location is no cashier desk");
      continue;
    }
    const auto spots = std::count_if(desk->tranLinedUps.begin(), desk->tranLinedUps.end(),
                                     [](const Ref<Transform>& t) { return bool(t); });
    // Each desk must have room for every customer on the map, not just a share: if the locations
    // let in 2, 3 and 1, each desk needs 6 spots.
    if (spots < customers) SayRow(l, "tranLinedUps", fmt::format("{} queue spots for {} customers", spots, customers));
  }

  // ---- the portal ----
  std::vector<LocationNextMap*> portals = Engine::Current().FindObjectsOfType<LocationNextMap>(true);
  // If several rows are portals, the last one is used.
  const DesignLocation* portalRow = nullptr;
  for (const DesignLocation& l : d.locations)
    if (l.kind == "NEXTMAP") portalRow = &l;
  if (!portalRow && !portals.empty()) Say(fmt::format("{} portal(s) on a map the design gives none", portals.size()));
  if (portalRow) {
    if (portals.size() != 1) Say(fmt::format("{} portals, the design has one", portals.size()));
    // The portal must also sit at the design's row in _locations; one portal somewhere in the
    // scene is not enough.
    LocationBase* at = size_t(portalRow->row) < map._locations.size() ? map._locations[size_t(portalRow->row)].Get() : nullptr;
    auto* portal = dynamic_cast<LocationNextMap*>(at);
    if (!portal) SayRow(*portalRow, "portal", "the location is no portal");
    else if (!(portal->timeProgress > 0)) SayRow(*portalRow, "timeProgress", "not above 0");
  }

  // ---- the progress table ----
  const auto& processes = GameData::staticData.mapProcessStatic;
  // This compares a global table, not the scene, and is skipped without a message if the table is
  // not loaded or has no entry for idMap. Load GameData's static tables first if it is to count.
  if (processes && size_t(d.idMap) < processes->size() && d.processData.count("quantityLocation")) {
    const MapProcessData& p = (*processes)[size_t(d.idMap)];
    if (p.quantityLocation != d.processData.at("quantityLocation"))
      Say(fmt::format("quantityLocation of the progress table: {}, the design {}", p.quantityLocation,
                      d.processData.at("quantityLocation")));
  }
  return out;
}

}  // namespace sf::test
