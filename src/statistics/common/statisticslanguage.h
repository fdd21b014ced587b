#pragma once
// The number of the active language as the server's lingual names take it (index + 1).

int StatisticsLanguageId();
