#pragma once
// The server's "now": the system clock, moved by the test clock of a test run
// (QIRO_TEST_CLOCK). The handlers' dates and numbers, SYSDATE (unless a test-mode start
// fixes it with --clock) and SQLite's own 'now' (date('now'), datetime('now',
// 'localtime') in statements and seed data) all read it, so one run sees one day.

#include <QDate>
#include <QDateTime>

QDateTime ServerNow();
QDate ServerToday();
// "yyyy-MM-dd HH:mm:ss" of ServerNow().
QString ServerNowText();
// Routes SQLite's current time to ServerNow(); once per process, before any connection
// is opened (every later open uses it as the default file system).
void InstallServerClockForSqlite();
