/*
 * Builds, upgrades and checks a SQLite sample database for a small shop: categories, products,
 * customers, employees, orders with their lines, and tags. WriteSampleDatabase creates the schema
 * and fills every table from one seeded Random, so the same seed and sizes give the same rows, and
 * the order of the random draws is part of that result. The Add and Distinguish functions bring an
 * older file up to date, each inside one transaction, and return whether they changed anything.
 * VerifySampleDatabase reads a file back and throws runtime_error naming the first rule it finds
 * broken.
 */
#include "SampleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "PngWriter.h"
#include "Random.h"

namespace sampledb {

using vcl::TSQLiteDatabase;
using vcl::TSQLiteStatement;

namespace {

// The INSERT statements below bind by position, so their parameters follow this column order; a
// column added here needs a parameter there.
const char* const kSchema = R"(
CREATE TABLE categories (
  id INTEGER PRIMARY KEY,
  parent INTEGER REFERENCES categories(id),
  name VARCHAR(40) NOT NULL,
  description TEXT);
CREATE TABLE products (
  id INTEGER PRIMARY KEY,
  category INTEGER NOT NULL REFERENCES categories(id),
  name VARCHAR(60) NOT NULL,
  price NUMERIC(10,2) NOT NULL,
  stock INTEGER NOT NULL,
  discontinued BOOLEAN NOT NULL DEFAULT 0,
  picture IMAGE);
CREATE TABLE customers (
  id INTEGER PRIMARY KEY,
  name VARCHAR(60) NOT NULL,
  contact VARCHAR(40),
  city VARCHAR(30),
  country VARCHAR(30),
  phone VARCHAR(20),
  since DATE);
CREATE TABLE employees (
  id INTEGER PRIMARY KEY,
  manager INTEGER REFERENCES employees(id),
  first_name VARCHAR(30) NOT NULL,
  last_name VARCHAR(30) NOT NULL,
  title VARCHAR(40),
  hired DATE,
  photo IMAGE);
CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  customer INTEGER NOT NULL REFERENCES customers(id),
  employee INTEGER REFERENCES employees(id),
  order_date DATE NOT NULL,
  shipped DATETIME,
  status VARCHAR(12) NOT NULL,
  amount NUMERIC(12,2) NOT NULL,
  tags VARCHAR(40),
  product INTEGER REFERENCES products(id),
  discounted BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE order_lines (
  order_id INTEGER NOT NULL REFERENCES orders(id),
  line INTEGER NOT NULL,
  product INTEGER NOT NULL REFERENCES products(id),
  quantity INTEGER NOT NULL,
  unit_price NUMERIC(10,2) NOT NULL,
  discount REAL NOT NULL DEFAULT 0,
  PRIMARY KEY (order_id, line));
)";

// The order's first product and whether any of its lines has a discount, worked out from its
// lines: kept with the order so that a list of orders reads one table.
const char* const kFillOrderSummaries =
    "UPDATE orders SET"
    " product = (SELECT l.product FROM order_lines l WHERE l.order_id = orders.id ORDER BY l.line LIMIT 1),"
    " discounted = EXISTS (SELECT 1 FROM order_lines l WHERE l.order_id = orders.id AND l.discount > 0)";

// Kept apart from kSchema so that AddOrderTags can create the table in a file that lacks it.
const char* const kTagsTable = R"(
CREATE TABLE tags (
  code VARCHAR(12) PRIMARY KEY,
  name VARCHAR(40) NOT NULL);
)";

const std::vector<std::pair<std::string, std::string>> kTags = {
    {"bulk", "Bulk order"},          {"express", "Express delivery"}, {"fragile", "Handle with care"},
    {"gift", "Gift wrapped"},        {"priority", "Priority customer"}, {"repeat", "Repeat order"}};

// The tags of order id: a fixed cycle, so that the random sequence of the other columns stays
// as it was before orders had tags. Empty texts are stored as NULL.
const char* const kOrderTagSets[] = {"", "express", "gift", "fragile,gift", "bulk", "express,priority",
                                     "repeat", "", "gift,repeat"};
// Nine sets: order 1 takes "express", while order 9 lands on the first, empty set and stays NULL.
constexpr int64_t kOrderTagCycle = sizeof(kOrderTagSets) / sizeof(kOrderTagSets[0]);

const std::vector<std::string> kFirstNames = {"Alma", "Bruno", "Carla", "Dario", "Elin",  "Femi",  "Greta", "Hugo",
                                              "Ines", "Jonas", "Kira",  "Luca",  "Mira",  "Nils",  "Olga",  "Pavel",
                                              "Rosa", "Soren", "Tilda", "Umar",  "Vera",  "Wim",   "Yara",  "Zeno"};
const std::vector<std::string> kLastNames = {"Ashby", "Brandt", "Castell", "Dorn",  "Eriksen", "Falk",  "Gruber", "Holm",
                                             "Ivers", "Jansen", "Kovac",   "Lind",  "Moreau",  "Novak", "Ortiz",  "Petrov",
                                             "Quist", "Rossi",  "Sauer",   "Torres", "Ulrich", "Varga", "Weller", "Young"};
const std::vector<std::string> kCompanyFirst = {"Amber",  "Blue Fjord", "Cedar",   "Delta",   "Ember",  "Falcon", "Granite",
                                                "Harbor", "Iris",       "Juniper", "Kestrel", "Lumen",  "Maple",  "Nimbus",
                                                "Orchid", "Pioneer",    "Quartz",  "River",   "Summit", "Tundra"};
const std::vector<std::string> kCompanyLast = {"Traders", "Supplies", "Outfitters", "Goods",     "Market",
                                               "Works",   "Depot",    "Emporium",   "Wholesale", "Trading Co."};
const std::vector<std::pair<std::string, std::string>> kPlaces = {
    {"Oslo", "Norway"},    {"Lyon", "France"},    {"Porto", "Portugal"}, {"Graz", "Austria"},
    {"Turku", "Finland"},  {"Gdansk", "Poland"},  {"Bilbao", "Spain"},   {"Ghent", "Belgium"},
    {"Leeds", "United Kingdom"}, {"Aarhus", "Denmark"}, {"Brno", "Czechia"}, {"Cork", "Ireland"},
    {"Malmo", "Sweden"},   {"Verona", "Italy"},   {"Utrecht", "Netherlands"}, {"Basel", "Switzerland"}};
const std::vector<std::string> kAdjectives = {"Compact", "Deluxe", "Classic", "Pro",    "Eco",
                                              "Mini",    "Sturdy", "Travel",  "Smart", "Family"};

// The category tree: a name, its parent's index in this table (-1 for a root) and, for a leaf,
// the noun its products are named after.
struct CategorySeed {
  const char* Name;
  int Parent;
  const char* Noun;
};
// Every parent index points to an earlier row, so each child's parent (id index + 1) is inserted
// before it. Only entries with a noun get products.
const CategorySeed kCategories[] = {
    {"Tools", -1, nullptr},          {"Hand Tools", 0, nullptr},     {"Hammers", 1, "Hammer"},
    {"Screwdrivers", 1, "Screwdriver"}, {"Wrenches", 1, "Wrench"},   {"Power Tools", 0, nullptr},
    {"Drills", 5, "Drill"},          {"Saws", 5, "Saw"},             {"Garden", -1, nullptr},
    {"Plants", 8, "Plant"},          {"Watering", 8, "Watering Can"}, {"Garden Furniture", 8, "Bench"},
    {"Kitchen", -1, nullptr},        {"Cookware", 12, nullptr},      {"Pans", 13, "Pan"},
    {"Pots", 13, "Pot"},             {"Cutlery", 12, "Knife Set"},   {"Small Appliances", 12, "Toaster"},
    {"Office", -1, nullptr},         {"Paper", 18, "Notebook"},      {"Writing", 18, nullptr},
    {"Pens", 20, "Pen"},             {"Pencils", 20, "Pencil"},      {"Desk Organisers", 18, "Desk Tray"},
    {"Outdoor", -1, nullptr},        {"Camping", 24, nullptr},       {"Tents", 25, "Tent"},
    {"Sleeping Bags", 25, "Sleeping Bag"}, {"Cycling", 24, "Bike Light"}, {"Toys", -1, nullptr},
    {"Puzzles", 29, "Puzzle"},       {"Board Games", 29, "Board Game"}, {"Building Blocks", 29, "Block Set"}};
constexpr int kCategoryCount = static_cast<int>(sizeof kCategories / sizeof kCategories[0]);

// "YYYY-MM-DD" of a day counted from 2015-01-01.
std::string DateText(int64_t day) {
  // Days from 1970-01-01 to a civil date (Howard Hinnant's algorithm, inverted).
  int64_t z = day + 16436 + 719468;  // 16436: 1970-01-01 to 2015-01-01
  // For day 0: z = 735904, era 5, doe 5419, yoe 14, and doy 306 counted from March 1. That gives
  // mp 10, so m = 1, d = 1 and y = 14 + 2000 + 1 = 2015, which yields 2015-01-01.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  return text;
}

// Spreads count colours around the colour wheel: sector picks which channel rises or falls, and f
// sets how far. Index 0 at lightness 0.95 gives hi = 242.25 and lo = 84.79, so red 242 with green
// and blue 84 after truncation.
uint32_t Hue(int index, int count, double lightness) {
  const double h = 6.0 * index / count;
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  const double hi = 255 * lightness, lo = 255 * lightness * 0.35;
  const double up = lo + (hi - lo) * f, down = hi - (hi - lo) * f;
  double r = 0, g = 0, b = 0;
  switch (sector) {
    case 0: r = hi; g = up; b = lo; break;
    case 1: r = down; g = hi; b = lo; break;
    case 2: r = lo; g = hi; b = up; break;
    case 3: r = lo; g = down; b = hi; break;
    case 4: r = up; g = lo; b = hi; break;
    default: r = hi; g = lo; b = down; break;
  }
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// Subtracts amount from each channel separately and stops at 0, so a channel never borrows from
// its neighbour.
uint32_t Darker(uint32_t rgb, int amount) {
  uint32_t result = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const int channel = std::max(0, static_cast<int>((rgb >> shift) & 0xFF) - amount);
    result |= static_cast<uint32_t>(channel) << shift;
  }
  return result;
}

// A product picture: a shaded square in its category's colour with a shape in the middle.
std::string ProductPicture(int category, Random& random) {
  RgbImage image(32, 32);
  const uint32_t back = Hue(category, kCategoryCount, 0.95), shape = Hue(category + 11, kCategoryCount, 0.55);
  // The picture's one random draw sits among the product's other draws, so removing it would shift
  // every value drawn after it.
  const int kind = static_cast<int>(random.Between(0, 2));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 16, dy = y - 16;
      // A circle of radius under 10, a square 17 pixels wide, or a diamond, each centred at (16,
      // 16); the background darkens by 2 per row downward.
      const bool inside = kind == 0 ? dx * dx + dy * dy < 100 : kind == 1 ? (std::abs(dx) < 9 && std::abs(dy) < 9)
                                                                          : std::abs(dx) + std::abs(dy) < 12;
      image.Set(x, y, inside ? shape : Darker(back, y * 2));
    }
  return EncodePng(image);
}

// An employee photo: a head and shoulders on a coloured ground.
std::string EmployeePhoto(int index) {
  static const uint32_t skins[] = {0xF2D3B1, 0xD9A77E, 0xA8754F, 0x7A5033};
  RgbImage image(32, 32);
  // No random draw is spent here: a photo depends only on index, and its skin tone repeats every
  // four employees.
  const uint32_t ground = Hue(index, 25, 0.9), shirt = Hue(index + 7, 25, 0.5), skin = skins[index % 4];
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The body circle is centred at y = 34, below the 32-pixel image, so only its top shows as
      // shoulders. The head test comes second so the face covers the shirt.
      const int hx = x - 16, hy = y - 12, bx = x - 16, by = y - 34;
      uint32_t colour = ground;
      if (bx * bx + by * by < 170) colour = shirt;
      if (hx * hx * 5 / 4 + hy * hy < 52) colour = skin;
      image.Set(x, y, colour);
    }
  return EncodePng(image);
}

class Inserter {
 public:
  // Wraps one prepared statement that is reused for every row: each row binds its parameters, then
  // Run steps it once and resets it for the next row.
  Inserter(TSQLiteDatabase& database, const char* sql) : FStatement(database, sql) {}
  Inserter& Int(int index, int64_t value) {
    FStatement.BindInt64(index, value);
    return *this;
  }
  Inserter& Real(int index, double value) {
    FStatement.BindDouble(index, value);
    return *this;
  }
  Inserter& Text(int index, const std::string& value) {
    FStatement.BindText(index, value);
    return *this;
  }
  Inserter& Blob(int index, const std::string& value) {
    FStatement.BindBlob(index, value);
    return *this;
  }
  Inserter& Null(int index) {
    FStatement.BindNull(index);
    return *this;
  }
  void Run() {
    FStatement.Step();
    FStatement.Reset();
  }

 private:
  TSQLiteStatement FStatement;
};

// Rounds to whole cents, so 12.345000001 becomes 12.35.
double Cents(double value) { return std::round(value * 100) / 100; }

// Gives each customer a name of its own: a name met before takes the customer's city, and one
// met with that city too a number ("Amber Depot", "Amber Depot Oslo", "Amber Depot Oslo 2"), so
// that lists of names tell every customer apart. No random draw is spent on it: the other
// columns stay as they were.
class CustomerNames {
 public:
  // With city Oslo, "Amber Depot" is kept the first time, becomes "Amber Depot Oslo" the second,
  // "Amber Depot Oslo 2" the third and "Amber Depot Oslo 3" the fourth. With an empty city the
  // numbering goes on the bare name.
  std::string Unique(std::string name, const std::string& city) {
    if (FUsed.insert(name).second) return name;
    if (!city.empty()) {
      name += " " + city;
      if (FUsed.insert(name).second) return name;
    }
    // Numbers start at 2 because the unnumbered name counts as the first. A numbered name that is
    // already taken is skipped, and FNext keeps the last number so later calls never retry it.
    for (int number = ++FNext[name];; number = ++FNext[name]) {
      std::string numbered = name + " " + std::to_string(number + 1);
      if (FUsed.insert(numbered).second) return numbered;
    }
  }

 private:
  std::unordered_set<std::string> FUsed;
  std::unordered_map<std::string, int> FNext;  // the last number given to a name with its city
};

}  // namespace

namespace {

void WriteTags(TSQLiteDatabase& database) {
  Inserter tag(database, "INSERT INTO tags VALUES (?, ?)");
  for (const auto& [code, name] : kTags) tag.Text(1, code).Text(2, name).Run();
}

// Step reports whether a row came back, so any match means the table exists.
bool HasTable(TSQLiteDatabase& database, const char* table) {
  TSQLiteStatement statement(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  statement.BindText(1, table);
  return statement.Step();
}

bool HasColumn(TSQLiteDatabase& database, const char* table, const char* column) {
  TSQLiteStatement statement(database, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
  statement.BindText(1, table);
  statement.BindText(2, column);
  return statement.Step();
}

// An upgrade of an older file is whole or not at all: its data is never left half rewritten.
template <class Change>
void InTransaction(TSQLiteDatabase& database, Change&& change) {
  database.Execute("BEGIN");
  try {
    change();
    database.Execute("COMMIT");
  } catch (...) {
    // A failed change is rolled back and the same exception is rethrown to the caller.
    database.Execute("ROLLBACK");
    throw;
  }
}

}  // namespace

// Returns false without touching the file when it has no orders table or already has both the tags
// table and the column.
bool AddOrderTags(TSQLiteDatabase& database) {
  if (!HasTable(database, "orders")) return false;
  // True when the tags table is missing, just as column below is true when the orders column is
  // missing; each part is added only if missing.
  const bool table = !HasTable(database, "tags");
  const bool column = !HasColumn(database, "orders", "tags");
  if (!table && !column) return false;
  InTransaction(database, [&] {
    if (table) {
      database.Execute(kTagsTable);
      WriteTags(database);
    }
    if (column) {
      database.Execute("ALTER TABLE orders ADD COLUMN tags VARCHAR(40)");
      // Gives existing orders the tags a new file would: id % 9 = i picks the set just as
      // WriteSampleDatabase does. Empty sets are skipped, which leaves those orders with the NULL
      // the new column starts with.
      TSQLiteStatement fill(database, "UPDATE orders SET tags = ? WHERE id % ? = ?");
      for (int64_t i = 0; i < kOrderTagCycle; ++i) {
        if (*kOrderTagSets[i] == 0) continue;
        fill.BindText(1, kOrderTagSets[i]);
        fill.BindInt64(2, kOrderTagCycle);
        fill.BindInt64(3, i);
        fill.Step();
        fill.Reset();
      }
    }
  });
  return true;
}

// Needs both orders and order_lines; returns false if either is missing or both columns already
// exist.
bool AddOrderSummaries(TSQLiteDatabase& database) {
  if (!HasTable(database, "orders") || !HasTable(database, "order_lines")) return false;
  const bool product = !HasColumn(database, "orders", "product");
  const bool discounted = !HasColumn(database, "orders", "discounted");
  if (!product && !discounted) return false;
  InTransaction(database, [&] {
    if (product) database.Execute("ALTER TABLE orders ADD COLUMN product INTEGER REFERENCES products(id)");
    if (discounted) database.Execute("ALTER TABLE orders ADD COLUMN discounted BOOLEAN NOT NULL DEFAULT 0");
    // Fills every order even when one of the two columns existed, so both are recomputed from the
    // lines. An order without lines gets a NULL product and discounted 0.
    database.Execute(kFillOrderSummaries);
  });
  return true;
}

// Renames only clashing customers. Reading in id order lets the lowest id keep a shared name, as
// WriteSampleDatabase does. Returns false when no name changes.
bool DistinguishCustomerNames(TSQLiteDatabase& database) {
  if (!HasTable(database, "customers")) return false;
  // The names as a new file gives them: the first customer of a name keeps it.
  std::vector<std::pair<int64_t, std::string>> renamed;
  {
    // Scoped so that the read statement is gone before the updates start; they never run while it
    // is still stepping over customers.
    CustomerNames names;
    // A NULL city reads as empty text, which makes Unique skip straight to numbering.
    TSQLiteStatement read(database, "SELECT id, name, COALESCE(city, '') FROM customers ORDER BY id");
    while (read.Step()) {
      const std::string name(read.ColumnText(1));
      std::string unique = names.Unique(name, std::string(read.ColumnText(2)));
      if (unique != name) renamed.emplace_back(read.ColumnInt64(0), std::move(unique));
    }
  }
  if (renamed.empty()) return false;
  InTransaction(database, [&] {
    TSQLiteStatement rename(database, "UPDATE customers SET name = ? WHERE id = ?");
    for (const auto& [id, name] : renamed) {
      rename.BindText(1, name);
      rename.BindInt64(2, id);
      rename.Step();
      rename.Reset();
    }
  });
  return true;
}

// Customers and products follow orders: 10000 orders give 500 customers and 100 products, 1000
// give 50 and 40 (the minimum), and 100 give 20 customers.
SampleSizes SizesFor(int64_t orders) {
  SampleSizes sizes;
  sizes.Orders = orders;
  sizes.Customers = std::max<int64_t>(20, orders / 20);
  sizes.Products = std::clamp<int64_t>(orders / 100, 40, 2000);
  sizes.Employees = 25;
  return sizes;
}

void WriteSampleDatabase(TSQLiteDatabase& database, const SampleSizes& sizes, uint64_t seed) {
  Random random(seed);
  // Runs before BEGIN, so the rows go in with no rollback journal and no waiting for disk syncs.
  database.Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
  database.Execute(kSchema);
  database.Execute(kTagsTable);
  database.Execute("BEGIN");
  WriteTags(database);

  Inserter category(database, "INSERT INTO categories VALUES (?, ?, ?, ?)");
  std::vector<int> leaves;
  // Ids are index + 1, and a parent's index maps the same way. leaves records the indices of
  // categories that get products.
  for (int i = 0; i < kCategoryCount; ++i) {
    const CategorySeed& seedRow = kCategories[i];
    category.Int(1, i + 1);
    if (seedRow.Parent < 0)
      category.Null(2);
    else
      category.Int(2, seedRow.Parent + 1);
    category.Text(3, seedRow.Name)
        .Text(4, seedRow.Noun ? std::string("All kinds of ") + seedRow.Name + "." : std::string("Group of ") + seedRow.Name + ".")
        .Run();
    if (seedRow.Noun) leaves.push_back(i);
  }

  Inserter product(database, "INSERT INTO products VALUES (?, ?, ?, ?, ?, ?, ?)");
  std::vector<double> prices;
  // prices holds each product's price at index id - 1, so order lines reuse it without a query.
  // Prices run from 1.99 to 499.99.
  for (int64_t id = 1; id <= sizes.Products; ++id) {
    const int leaf = random.Pick(leaves);
    const double price = Cents(static_cast<double>(random.Between(199, 49999)) / 100);
    prices.push_back(price);
    product.Int(1, id)
        .Int(2, leaf + 1)
        .Text(3, random.Pick(kAdjectives) + " " + kCategories[leaf].Noun + " " + std::to_string(100 + random.Between(0, 899)))
        .Real(4, price)
        .Int(5, random.Between(0, 500))
        .Int(6, random.Chance(5) ? 1 : 0)
        .Blob(7, ProductPicture(leaf, random))
        .Run();
  }

  Inserter customer(database, "INSERT INTO customers VALUES (?, ?, ?, ?, ?, ?, ?)");
  CustomerNames names;
  // Unique gets the place's city, the same one stored in column 4, so a renamed customer's suffix
  // matches its own city.
  for (int64_t id = 1; id <= sizes.Customers; ++id) {
    const auto& place = random.Pick(kPlaces);
    std::string name = random.Pick(kCompanyFirst) + " " + random.Pick(kCompanyLast);
    customer.Int(1, id)
        .Text(2, names.Unique(std::move(name), place.first))
        .Text(3, random.Pick(kFirstNames) + " " + random.Pick(kLastNames))
        .Text(4, place.first)
        .Text(5, place.second)
        .Text(6, "+00 " + std::to_string(random.Between(100, 999)) + " " + std::to_string(random.Between(1000, 9999)))
        .Text(7, DateText(random.Between(0, 1460)))
        .Run();
  }

  // One managing director, four managers, the rest reporting to them.
  Inserter employee(database, "INSERT INTO employees VALUES (?, ?, ?, ?, ?, ?, ?)");
  static const char* const managerTitles[] = {"Sales Manager", "Purchasing Manager", "Warehouse Manager",
                                              "Support Manager"};
  static const char* const staffTitles[] = {"Sales Representative", "Buyer", "Stock Clerk", "Support Agent"};
  std::vector<int64_t> sales;
  for (int64_t id = 1; id <= sizes.Employees; ++id) {
    // Ids 2 to 5 are the managers. From id 6 on, group = (id - 2) % 4 picks both the manager (id 2
    // + group) and the matching staff title: id 6 reports to 2 as a Sales Representative, and id 7
    // reports to 3 as a Buyer.
    const int64_t group = (id - 2) % 4;
    employee.Int(1, id);
    if (id == 1)
      employee.Null(2);
    else
      employee.Int(2, id <= 5 ? 1 : 2 + group);
    // First names cycle through the 24 names, so employee 25 is Alma again.
    employee.Text(3, kFirstNames[static_cast<size_t>(id - 1) % kFirstNames.size()])
        .Text(4, random.Pick(kLastNames))
        .Text(5, id == 1 ? "Managing Director" : id <= 5 ? managerTitles[id - 2] : staffTitles[group])
        .Text(6, DateText(random.Between(0, 1200)))
        .Blob(7, EmployeePhoto(static_cast<int>(id)))
        .Run();
    // sales collects the Sales Representatives, which are ids 6, 10, 14, 18 and 22 with 25
    // employees; orders are assigned only to them.
    if (id > 5 && group == 0) sales.push_back(id);
  }

  Inserter order(database, "INSERT INTO orders VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  Inserter line(database, "INSERT INTO order_lines VALUES (?, ?, ?, ?, ?, ?)");
  for (int64_t id = 1; id <= sizes.Orders; ++id) {
    const int64_t day = 1461 + random.Between(0, 1825);  // 2019 to the end of 2023
    const int lines = static_cast<int>(random.Between(1, 4));
    double amount = 0;
    int64_t firstProduct = 0;
    bool discounted = false;
    // Each line draws a product, a quantity and a discount, and 20 % of lines get 5, 10 or 15 %
    // off. The amount sums quantity times price times (1 - discount), the formula the verifier
    // checks.
    for (int n = 1; n <= lines; ++n) {
      const int64_t item = random.Between(1, sizes.Products);
      const int64_t quantity = random.Between(1, 20);
      const double price = prices[static_cast<size_t>(item - 1)];
      const double discount = random.Chance(20) ? 0.05 * static_cast<double>(random.Between(1, 3)) : 0;
      amount += static_cast<double>(quantity) * price * (1 - discount);
      // firstProduct and discounted match what kFillOrderSummaries computes, so new and upgraded
      // files agree.
      if (n == 1) firstProduct = item;
      discounted = discounted || discount > 0;
      line.Int(1, id).Int(2, n).Int(3, item).Int(4, quantity).Real(5, price).Real(6, discount).Run();
    }
    // Orders dated after day 3261, the last 25 days of the range, stay open and draw no
    // cancellation chance; 3 % of the rest are cancelled. Neither open nor cancelled orders get a
    // shipped time.
    const bool open = day > 1461 + 1800, cancelled = !open && random.Chance(3);
    order.Int(1, id).Int(2, random.Between(1, sizes.Customers)).Int(3, random.Pick(sales)).Text(4, DateText(day));
    // Shipping falls 1 to 5 days after the order, at 10:10 to 17:59. The + 10 keeps hours and
    // minutes two digits wide without padding.
    if (open || cancelled)
      order.Null(5);
    else
      order.Text(5, DateText(day + random.Between(1, 5)) + " " + std::to_string(10 + random.Between(0, 7)) + ":" +
                        std::to_string(10 + random.Between(0, 49)) + ":00");
    order.Text(6, open ? "open" : cancelled ? "cancelled" : "shipped").Real(7, Cents(amount));
    // id % 9 is the same cycle AddOrderTags uses, so order 9 falls on the empty set and gets NULL.
    const std::string tags = kOrderTagSets[id % kOrderTagCycle];
    if (tags.empty())
      order.Null(8);
    else
      order.Text(8, tags);
    order.Int(9, firstProduct).Int(10, discounted ? 1 : 0);
    order.Run();
  }
  database.Execute("COMMIT");
}

namespace {

// Returns the first column of the first row; a query that returns no row throws with its SQL in
// the message.
int64_t Count(TSQLiteDatabase& database, const char* sql) {
  TSQLiteStatement statement(database, sql);
  if (!statement.Step()) throw std::runtime_error(std::string("no result: ") + sql);
  return statement.ColumnInt64(0);
}

void Expect(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

}  // namespace

// Each check throws on failure, so the first rule broken ends the run; later rules assume the
// counts and references checked before them.
void VerifySampleDatabase(TSQLiteDatabase& database, const SampleSizes& sizes) {
  {
    TSQLiteStatement integrity(database, "PRAGMA integrity_check");
    Expect(integrity.Step() && integrity.ColumnText(0) == "ok", "the file fails SQLite's integrity check");
  }
  Expect(Count(database, "SELECT count(*) FROM pragma_foreign_key_check") == 0, "a reference points nowhere");
  Expect(Count(database, "SELECT count(*) FROM orders") == sizes.Orders, "wrong number of orders");
  Expect(Count(database, "SELECT count(*) FROM customers") == sizes.Customers, "wrong number of customers");
  Expect(Count(database, "SELECT count(*) FROM products") == sizes.Products, "wrong number of products");
  Expect(Count(database, "SELECT count(*) FROM employees") == sizes.Employees, "wrong number of employees");
  Expect(Count(database, "SELECT count(*) FROM orders o WHERE NOT EXISTS "
                         "(SELECT 1 FROM order_lines l WHERE l.order_id = o.id)") == 0,
         "an order has no lines");
  // The 0.006 tolerance allows for the stored amount being rounded to cents: half a cent plus
  // floating point error.
  Expect(Count(database, "SELECT count(*) FROM orders o WHERE abs(o.amount - (SELECT "
                         "sum(quantity * unit_price * (1 - discount)) FROM order_lines l WHERE l.order_id = o.id)) > 0.006") == 0,
         "an order's amount differs from the sum of its lines");
  for (const char* table : {"categories", "employees"}) {
    const std::string parent = std::string(table) == "categories" ? "parent" : "manager";
    // Walks down from the rows whose parent is NULL. UNION drops rows already reached, so a cycle
    // ends the walk instead of looping, and reaching every row yields 1.
    const std::string sql = "WITH RECURSIVE tree(id) AS (SELECT id FROM " + std::string(table) + " WHERE " + parent +
                            " IS NULL UNION SELECT t.id FROM " + table + " t JOIN tree ON t." + parent +
                            " = tree.id) SELECT (SELECT count(*) FROM tree) = (SELECT count(*) FROM " + table + ")";
    Expect(Count(database, sql.c_str()) == 1, std::string("the ") + table + " do not form one tree from the roots");
  }
  Expect(Count(database, "SELECT count(*) - count(DISTINCT name) FROM customers") == 0,
         "two customers share a name");
  Expect(Count(database, "SELECT count(*) FROM tags") == static_cast<int64_t>(kTags.size()), "wrong number of tags");
  Expect(Count(database, "SELECT count(*) FROM orders o WHERE o.product IS NOT (SELECT l.product FROM order_lines l "
                         "WHERE l.order_id = o.id ORDER BY l.line LIMIT 1) OR o.discounted <> EXISTS (SELECT 1 "
                         "FROM order_lines l WHERE l.order_id = o.id AND l.discount > 0)") == 0,
         "an order's first product or discount flag differs from its lines");
  // SQLite does not enforce VARCHAR lengths, so the schema's limit of 40 is checked here.
  Expect(Count(database, "SELECT count(*) FROM orders WHERE tags IS NOT NULL AND length(tags) > 40") == 0,
         "an order's tags do not fit");
  // x'89504E470D0A1A0A' is the eight-byte signature EncodePng writes first.
  Expect(Count(database, "SELECT count(*) FROM products WHERE substr(picture, 1, 8) <> x'89504E470D0A1A0A'") == 0,
         "a product picture is no PNG");
  Expect(Count(database, "SELECT count(*) FROM employees WHERE substr(photo, 1, 8) <> x'89504E470D0A1A0A'") == 0,
         "an employee photo is no PNG");
}

}  // namespace sampledb
