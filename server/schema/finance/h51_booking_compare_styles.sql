-- The row colours of the reconciliation with the ledger in both demo style sets: 43 a
-- balance that differs (red), 154 the same balance with another item count (yellow);
-- each followed by its selected rows in a focused and in an unfocused grid.
INSERT OR IGNORE INTO style_sheet VALUES (1, 43, 'Eltérő egyenleg', 11842815, 0, 1, 0, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (1, 44, 'Eltérő egyenleg kijelölve', 3947720, 16777215, 1, 16777215, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (1, 45, 'Eltérő egyenleg kijelölve (inaktív)', 9211110, 0, 1, 0, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (1, 154, 'Eltérő tételszám', 9891071, 0, 1, 0, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (1, 155, 'Eltérő tételszám kijelölve', 43720, 16777215, 1, 16777215, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (1, 156, 'Eltérő tételszám kijelölve (inaktív)', 7262950, 0, 1, 0, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (2, 43, 'Eltérő egyenleg', 11842815, 0, 1, 0, -13, 'DejaVu Sans', 0, 10, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (2, 44, 'Eltérő egyenleg kijelölve', 3947720, 16777215, 1, 16777215, -13, 'DejaVu Sans', 0, 10, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (2, 45, 'Eltérő egyenleg kijelölve (inaktív)', 9211110, 0, 1, 0, -13, 'DejaVu Sans', 0, 10, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (2, 154, 'Eltérő tételszám', 9891071, 0, 1, 0, -13, 'DejaVu Sans', 0, 10, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (2, 155, 'Eltérő tételszám kijelölve', 43720, 16777215, 1, 16777215, -13, 'DejaVu Sans', 0, 10, NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO style_sheet VALUES (2, 156, 'Eltérő tételszám kijelölve (inaktív)', 7262950, 0, 1, 0, -13, 'DejaVu Sans', 0, 10, NULL, NULL, NULL, NULL);
