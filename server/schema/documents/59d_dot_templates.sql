-- Office print templates kept on the server (one row per version; the file lies in
-- the file store's "dot/" folder under sablon_id, an active version without a file is
-- a deleted template) and the documents printed for partners from them.

CREATE TABLE dot_type (
    dot_type_id INTEGER PRIMARY KEY,
    description VARCHAR2(100)
);
INSERT INTO dot_type VALUES (1, 'Új autó értékesítés'), (2, 'Használt autó'), (10, 'Partner dokumentumok');

CREATE TABLE dot (
    print_dot_id INTEGER PRIMARY KEY,
    sablon_code  VARCHAR2(60) NOT NULL,
    sablon_ver   INTEGER,
    sablon_kind  INTEGER NOT NULL,
    sablon_app   INTEGER NOT NULL,
    sablon_type  INTEGER NOT NULL,
    brand_id     INTEGER,
    sablon_id    VARCHAR2(40),
    file_name    VARCHAR2(255),
    aktiv        VARCHAR2(1),
    torolt       VARCHAR2(1),
    stand_r      VARCHAR2(1),
    one_rec      VARCHAR2(1),
    user_id      INTEGER,
    datum        DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('DOT_SEQ', 100);
INSERT INTO dot VALUES (1, 'cus_pdp_statement_priv', 1, 1, 2, 10, NULL, '6A0F5E1C2B7D4E8F9A1B2C3D4E5F6071',
                        'adatkezelesi_nyilatkozat_maganszemely.ott', 'y', NULL, 'y', 'y', 1, '2026-01-15 10:00:00');
INSERT INTO dot VALUES (2, 'cus_pdp_statement_corp', 1, 1, 2, 10, NULL, '7B1A6F2D3C8E4F909B2C3D4E5F607182',
                        'adatkezelesi_nyilatkozat_ceg.ott', 'y', NULL, 'y', 'y', 1, '2026-01-15 10:05:00');
INSERT INTO dot VALUES (3, 'kolcsonauto_szerzodes', 2, 1, 2, 10, NULL, '8C2B7A3E4D9F4A01AC3D4E5F60718293',
                        'kolcsonauto_szerzodes_v2.ott', 'y', NULL, NULL, 'y', 1, '2026-02-02 09:30:00');
INSERT INTO dot VALUES (4, 'cus_pdp_statement_priv', 1, 1, 1, 10, NULL, '9D3C8B4F5E0A4B12BD4E5F6071829304',
                        'adatkezelesi_nyilatkozat_maganszemely.dot', 'y', NULL, 'y', 'y', 1, '2026-01-15 10:10:00');
INSERT INTO params_name VALUES ('DOT', 1, 4, NULL, 'Adatkezelési nyilatkozat (magánszemély)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 1, NULL, 'Adatkezelési nyilatkozat (magánszemély)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 2, NULL, 'Adatkezelési nyilatkozat (cég)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 3, NULL, 'Kölcsönautó szerződés', NULL);

CREATE TABLE customer_print_hist (
    print_hist_id  INTEGER PRIMARY KEY,
    cus_id         INTEGER NOT NULL,
    dot_guid       VARCHAR2(40),
    dot_name       VARCHAR2(255),
    dot_code       VARCHAR2(60),
    print_date     DATE,
    print_usr_name VARCHAR2(100)
);
INSERT INTO customer_print_hist VALUES (1, 1, '6A0F5E1C2B7D4E8F9A1B2C3D4E5F6071',
                                        'Adatkezelési nyilatkozat (magánszemély)', 'cus_pdp_statement_priv',
                                        '2026-03-10 11:20:00', 'Kiss Anna');
