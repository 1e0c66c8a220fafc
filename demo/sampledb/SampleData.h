// The sample database: a small trading company of our own invention.
//
//   categories   (id, parent -> categories, name, description)       a tree of product groups
//   products     (id, category -> categories, name, price, stock, discontinued, picture PNG)
//   customers    (id, name, contact, city, country, phone, since)      each name a customer's own
//   employees    (id, manager -> employees, first_name, last_name, title, hired, photo PNG)
//   orders       (id, customer -> customers, employee -> employees, order_date, shipped,
//                 status, amount, tags)                                 amount = sum of its lines,
//                                                                       tags: tag codes, "," between
//   tags         (code, name)                                          the tags orders carry
//   order_lines  (order_id -> orders, line, product -> products, quantity, unit_price,
//                 discount)                                            key (order_id, line)
// Only the primary keys are indexed, so that queries can be compared with and without
// indexes of their own.
#pragma once
#include <cstdint>

#include "platform/db/SQLiteDatabase.h"

namespace sampledb {

struct SampleSizes {
  int64_t Orders = 0;
  int64_t Customers = 0;
  int64_t Products = 0;
  int64_t Employees = 0;
};

// The other tables grow with the number of orders.
SampleSizes SizesFor(int64_t orders);

// Creates the tables in an empty database and fills them; the same seed gives the same data.
void WriteSampleDatabase(vcl::TSQLiteDatabase& database, const SampleSizes& sizes, uint64_t seed);

// Brings a database made before orders had tags up to date, keeping all its data: the tags
// table is made and filled, and orders gain their tags column with sample values. True when
// anything was added; a database without orders is left alone.
bool AddOrderTags(vcl::TSQLiteDatabase& database);

// Brings a database made before orders kept their first product and discount flag up to date:
// the columns are added and filled from the order lines, the rest of the data kept. True when
// anything was added.
bool AddOrderSummaries(vcl::TSQLiteDatabase& database);

// Gives customers that share a name with a customer before them a name of their own, as a new
// database names them (the city added, then a number); the first of each name keeps it. True
// when any name changed.
bool DistinguishCustomerNames(vcl::TSQLiteDatabase& database);

// Checks counts, keys, trees, totals and pictures; throws std::runtime_error naming the fault.
void VerifySampleDatabase(vcl::TSQLiteDatabase& database, const SampleSizes& sizes);

}  // namespace sampledb
