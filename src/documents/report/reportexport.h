#pragma once
// The exports of a prepared report besides PDF, written from the list of what the
// report drew: HTML (each text at its place on its page), an XML spreadsheet (".xls":
// one worksheet row per text line position, cells left to right) and XML (the items
// with their pages and positions). Every writer raises nothing: false and the reason
// on failure.

#include <QString>

namespace qiro::report {

class TZBandReport;

bool ExportReportHtml(TZBandReport &report, const QString &fileName, QString *error = nullptr);
bool ExportReportXls(TZBandReport &report, const QString &fileName, QString *error = nullptr);
bool ExportReportXml(TZBandReport &report, const QString &fileName, QString *error = nullptr);

} // namespace qiro::report
