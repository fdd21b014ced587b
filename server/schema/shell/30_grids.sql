-- Saved window and grid layouts per user, and saved search criteria.
CREATE TABLE saved_form_datas (
    form_name  VARCHAR2(100) NOT NULL,
    usr_id     INTEGER NOT NULL,
    key_value  VARCHAR2(200),
    data_value VARCHAR2(2000)
);
CREATE INDEX saved_form_datas_name ON saved_form_datas (form_name, usr_id);

CREATE TABLE saved_search_crit (
    ssc_id                       VARCHAR2(40) NOT NULL,
    ssc_form_id                  INTEGER,
    ssc_sorszam                  INTEGER,
    ssc_field_id                 INTEGER,
    ssc_field_value              VARCHAR2(1000),
    ssc_reserved                 VARCHAR2(1),
    user_id                      INTEGER,
    col_not_visible              VARCHAR2(10),
    grid_widht                   INTEGER,
    column_index                 INTEGER,
    sort_index                   INTEGER,
    group_index                  INTEGER,
    FooterKind                   INTEGER,
    GroupFooterKind              INTEGER,
    GroupKind                    INTEGER,
    SortOrder                    INTEGER,
    PivotGridFieldArea           INTEGER,
    PivotGridFieldAreaIndex      INTEGER,
    PivotGridSummaryType         INTEGER,
    PivotGridSummaryVariation    INTEGER,
    PivotGridGroupInterval       INTEGER,
    PivotGridFieldDataVisibility INTEGER,
    PivotGridTotalsVisibility    INTEGER,
    PivotGridTopValueCount       INTEGER,
    PivotGridTopValueShowOthers  VARCHAR2(1)
);
CREATE INDEX saved_search_crit_id ON saved_search_crit (ssc_id);
CREATE INDEX saved_search_crit_form ON saved_search_crit (ssc_form_id);

CREATE TABLE default_ssc_user (
    ssc_form_id INTEGER NOT NULL,
    ssc_user    INTEGER NOT NULL,
    ssc_guid    VARCHAR2(40) NOT NULL
);

-- A standard set of the worker register (form 110): the name filter and the grid layout.
INSERT INTO saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, ssc_field_value, ssc_reserved, user_id)
    VALUES ('{6F1D2C40-3B7A-4E51-9C0D-2A1B3C4D5E6F}', 110, 0, NULL, 'Győri szerelők', 'Y', 1);
INSERT INTO saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, ssc_field_value, user_id)
    VALUES ('{6F1D2C40-3B7A-4E51-9C0D-2A1B3C4D5E6F}', 110, 1, 30, 'Győr', 1);

-- The demo style sets, by style type id: 2 content, 3/4 even and odd rows, 6 inactive
-- selection, 7 incremental search, 8 selection, 9 footer, 10 group rows, 12 headers;
-- 30 to 32 colour the rows of lists in a warning state (normal, selected, unfocused).
DELETE FROM style_sheet WHERE style_set_id IN (1, 2);
INSERT INTO style_sheet VALUES (1, 2, 'Tartalom', 16777215, 0, 1, 0, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 4, 'Páratlan sor', 16316406, 0, 1, 0, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 6, 'Inaktív kijelölés', 14211288, 0, 1, 0, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 7, 'Keresés', 9502608, 0, 1, 0, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 8, 'Kijelölés', 6956042, 16777215, 1, 16777215, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 9, 'Lábléc', 13160660, 0, 1, 0, -11, 'Liberation Sans', 0, 8, 'y', NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 10, 'Csoport', 15128749, 0, 1, 0, -11, 'Liberation Sans', 0, 8, 'y', NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 12, 'Fejléc', 13160660, 0, 1, 0, -11, 'Liberation Sans', 0, 8, 'y', NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 30, 'Figyelmeztetés', 13421823, 128, 1, 128, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 31, 'Figyelmeztetés kijelölve', 255, 16777215, 1, 16777215, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 32, 'Figyelmeztetés inaktív', 8421631, 16777215, 1, 16777215, -11, 'Liberation Sans', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (2, 2, 'Tartalom', 15790320, 0, 1, 0, -13, 'DejaVu Sans', 0, 10, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (2, 8, 'Kijelölés', 3355443, 16777215, 1, 16777215, -13, 'DejaVu Sans', 0, 10, 'y', NULL, NULL, NULL);
