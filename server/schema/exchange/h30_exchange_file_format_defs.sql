-- What a file format defines for the server's converters: its head (layout kind,
-- separator, direction, right, brand), the fields asked when a run starts, the line types
-- of the file and the fields of the lines. Each stored definition is a new version of the
-- format's code; the head row carries the live version, the row tables keep every version.
ALTER TABLE file_format_head ADD COLUMN in_out VARCHAR2(3);
ALTER TABLE file_format_head ADD COLUMN line_tab_type_id VARCHAR2(40);
ALTER TABLE file_format_head ADD COLUMN separator VARCHAR2(10);
ALTER TABLE file_format_head ADD COLUMN write_mode VARCHAR2(10);
ALTER TABLE file_format_head ADD COLUMN file_encoding VARCHAR2(40);
ALTER TABLE file_format_head ADD COLUMN functioncode VARCHAR2(60);
ALTER TABLE file_format_head ADD COLUMN brand VARCHAR2(60);
ALTER TABLE file_format_head ADD COLUMN item_header_name VARCHAR2(1);
ALTER TABLE file_format_head ADD COLUMN tested VARCHAR2(1);
ALTER TABLE file_format_head ADD COLUMN system_type VARCHAR2(1);

-- The process types: their direction and the right a run needs unless the format names another.
CREATE TABLE file_format_process (
    format_type_id VARCHAR2(40) PRIMARY KEY,
    in_out         VARCHAR2(3) NOT NULL,
    t_functioncode VARCHAR2(60)
);
-- The field catalogue of a process type; "required" fields must be used by every definition.
CREATE TABLE file_format_field (
    format_type_id    VARCHAR2(40) NOT NULL,
    field_id          VARCHAR2(40) NOT NULL,
    field_description VARCHAR2(100),
    required          VARCHAR2(1),
    PRIMARY KEY (format_type_id, field_id)
);
-- The line types a process type knows.
CREATE TABLE file_format_linetype (
    format_type_id   VARCHAR2(40) NOT NULL,
    line_type_id     VARCHAR2(40) NOT NULL,
    line_description VARCHAR2(100),
    PRIMARY KEY (format_type_id, line_type_id)
);
CREATE TABLE file_format_headfield (
    format_head_id      VARCHAR2(40) NOT NULL,
    file_format_version INTEGER NOT NULL,
    rownum_             INTEGER NOT NULL,
    field_id            VARCHAR2(40) NOT NULL,
    field_type_id       VARCHAR2(20),
    fix_value           VARCHAR2(40),
    nullable            VARCHAR2(1),
    PRIMARY KEY (format_head_id, file_format_version, rownum_)
);
CREATE TABLE file_format_line (
    format_head_id      VARCHAR2(40) NOT NULL,
    file_format_version INTEGER NOT NULL,
    rownum_             INTEGER NOT NULL,
    line_type_id        VARCHAR2(40) NOT NULL,
    line_code           VARCHAR2(40),
    sequence            VARCHAR2(20),
    min_length          INTEGER,
    max_length          INTEGER,
    PRIMARY KEY (format_head_id, file_format_version, rownum_)
);
CREATE TABLE file_format_fitem (
    format_head_id      VARCHAR2(40) NOT NULL,
    file_format_version INTEGER NOT NULL,
    rownum_             INTEGER NOT NULL,
    line_type_id        VARCHAR2(40) NOT NULL,
    field_id            VARCHAR2(40) NOT NULL,
    field_type_id       VARCHAR2(20),
    start_pos           INTEGER,
    field_length        INTEGER,
    field_name          VARCHAR2(100),
    tab_number          INTEGER,
    field_format        VARCHAR2(60),
    fix_value           VARCHAR2(40),
    nullable            VARCHAR2(1),
    PRIMARY KEY (format_head_id, file_format_version, rownum_)
);

-- The process types among the file types; the layout kinds the converters read.
INSERT INTO code_list VALUES ('file_format_type', 37001, 'supplier_partlist', 'Általános cikk import', NULL);
INSERT INTO code_list VALUES ('file_format_type', 37002, 'invoice_read', 'Szállítói számla beolvasás', NULL);
INSERT INTO code_list VALUES ('file_format_type', 37003, 'shipment_read', 'Szállítólevél beolvasás', NULL);
INSERT INTO code_list VALUES ('file_format_type', 37004, 'partlist_export', 'Alkatrész árlista export', NULL);
INSERT INTO file_format_process VALUES ('supplier_partlist', 'IN', 'edifact_importing');
INSERT INTO file_format_process VALUES ('invoice_read', 'IN', 'inv_edit');
INSERT INTO file_format_process VALUES ('shipment_read', 'IN', NULL);
INSERT INTO file_format_process VALUES ('partlist_export', 'OUT', NULL);
UPDATE code_list SET deleted = 'y' WHERE list_name = 'file_line_tab_types' AND item_id < 37000;
INSERT INTO code_list VALUES ('file_line_tab_types', 37011, 'tab', 'Tagolt mezők', NULL);
INSERT INTO code_list VALUES ('file_line_tab_types', 37012, 'tab_heder', 'Tagolt mezők fejléc sorral', NULL);
INSERT INTO code_list VALUES ('file_line_tab_types', 37013, 'fix', 'Fix pozíciós mezők', NULL);
INSERT INTO code_list VALUES ('file_line_tab_types', 37014, 'fix_heder', 'Fix pozíciós mezők fejléc sorral', NULL);

INSERT INTO file_format_field VALUES
    ('supplier_partlist', 'cus_guid', 'Szállító', 'y'),
    ('supplier_partlist', 'currency_code_sellprice', 'Pénznem', NULL),
    ('supplier_partlist', 'artgroup_id', 'Cikkcsoport', NULL),
    ('supplier_partlist', 'art_number', 'Cikkszám', 'y'),
    ('supplier_partlist', 'art_name', 'Megnevezés', NULL),
    ('supplier_partlist', 'price', 'Listaár', 'y'),
    ('supplier_partlist', 'line_type', 'Sor azonosító', NULL),
    ('invoice_read', 'invoice_number', 'Számlaszám', 'y'),
    ('invoice_read', 'art_number', 'Cikkszám', 'y'),
    ('invoice_read', 'quantity', 'Mennyiség', 'y'),
    ('invoice_read', 'price', 'Egységár', NULL),
    ('invoice_read', 'line_type', 'Sor azonosító', NULL),
    ('shipment_read', 'shipment_number', 'Szállítólevél szám', 'y'),
    ('shipment_read', 'art_number', 'Cikkszám', 'y'),
    ('shipment_read', 'quantity', 'Mennyiség', 'y'),
    ('shipment_read', 'line_type', 'Sor azonosító', NULL),
    ('partlist_export', 'art_number', 'Cikkszám', 'y'),
    ('partlist_export', 'art_name', 'Megnevezés', NULL),
    ('partlist_export', 'price', 'Listaár', NULL),
    ('partlist_export', 'site_id', 'Telephely', NULL);
INSERT INTO file_format_linetype VALUES
    ('supplier_partlist', 'HEAD', 'Fejléc sor'),
    ('supplier_partlist', 'ITEM', 'Tétel sor'),
    ('invoice_read', 'HEAD', 'Számla fej'),
    ('invoice_read', 'ITEM', 'Számla tétel'),
    ('shipment_read', 'ITEM', 'Szállítólevél tétel'),
    ('partlist_export', 'ITEM', 'Árlista sor');

-- The demo formats: a system format of the parts importer, the Ford credit-note reader tied
-- to its brand, an old fixed-position price list that was deleted, and the formats the
-- earlier areas seeded, now with their process types and definitions.
INSERT INTO code_list VALUES ('file_format', 37021, 'ARLISTA_CSV', 'Szállítói árlista (pontosvesszős)', NULL);
INSERT INTO code_list VALUES ('file_format', 37022, 'ford_credit_note_import', 'Ford jóváírás beolvasás', NULL);
INSERT INTO code_list VALUES ('file_format', 37023, 'ARLISTA_FIX_REGI', 'Régi fix hosszú árlista', NULL);
INSERT INTO file_format_head (format_head_id, file_format_version, description, deleted, process_type, in_out,
                              line_tab_type_id, separator, write_mode, file_encoding, functioncode, brand,
                              item_header_name, tested, system_type) VALUES
    ('ARLISTA_CSV', 2, 'Szállítói árlista (pontosvesszős)', NULL, 'supplier_partlist', 'IN', 'tab_heder', ';', '',
     'windows-1250', NULL, NULL, NULL, 'y', 'y'),
    ('ford_credit_note_import', 1, 'Ford jóváírás beolvasás', NULL, 'invoice_read', 'IN', 'tab', ';', '', 'UTF-8',
     NULL, 'FORD', NULL, NULL, 'n'),
    ('ARLISTA_FIX_REGI', 1, 'Régi fix hosszú árlista', 'y', 'supplier_partlist', 'IN', 'fix', NULL, '',
     'windows-1250', NULL, NULL, NULL, 'y', 'n');
UPDATE file_format_head SET process_type = 'invoice_read', in_out = 'IN', line_tab_type_id = 'tab', separator = ';',
    write_mode = '', file_encoding = 'UTF-8', tested = 'y', system_type = 'y'
WHERE format_head_id = 'UNIX_BILLINGDATA';
UPDATE file_format_head SET process_type = 'shipment_read', in_out = 'IN', line_tab_type_id = 'tab', separator = ';',
    write_mode = '', file_encoding = 'UTF-8', system_type = 'n'
WHERE format_head_id = 'KIA1';
UPDATE file_format_head SET process_type = 'partlist_export', in_out = 'OUT', line_tab_type_id = 'tab_heder',
    separator = ';', write_mode = 'REWRITE', file_encoding = 'windows-1250', item_header_name = 'y', system_type = 'n'
WHERE format_head_id = 'partlist_export';
INSERT OR IGNORE INTO code_list VALUES ('file_format', 37024, 'UNIX_BILLINGDATA', 'Unixauto elektronikus számla', NULL);
INSERT OR IGNORE INTO code_list VALUES ('file_format', 37025, 'KIA1', 'KIA elektronikus szállítólevél', NULL);

INSERT INTO file_format_headfield VALUES
    ('ARLISTA_CSV', 2, 1, 'cus_guid', 'C', NULL, 'n'),
    ('ARLISTA_CSV', 2, 2, 'currency_code_sellprice', 'C', NULL, 'y'),
    ('ford_credit_note_import', 1, 1, 'invoice_number', 'C', NULL, 'n');
INSERT INTO file_format_line VALUES
    ('ARLISTA_CSV', 2, 1, 'ITEM', NULL, '>1', NULL, 200),
    ('ford_credit_note_import', 1, 1, 'HEAD', 'H', NULL, NULL, NULL),
    ('ford_credit_note_import', 1, 2, 'ITEM', 'T', NULL, NULL, NULL),
    ('ARLISTA_FIX_REGI', 1, 1, 'ITEM', NULL, '>0', 60, 60),
    ('UNIX_BILLINGDATA', 3, 1, 'ITEM', NULL, '>1', NULL, NULL),
    ('KIA1', 1, 1, 'ITEM', NULL, '>0', NULL, NULL),
    ('partlist_export', 1, 1, 'ITEM', NULL, '>0', NULL, NULL);
INSERT INTO file_format_fitem VALUES
    ('ARLISTA_CSV', 2, 1, 'ITEM', 'art_number', 'C', NULL, NULL, 'Cikkszám', 1, NULL, NULL, 'n'),
    ('ARLISTA_CSV', 2, 2, 'ITEM', 'art_name', 'C', NULL, NULL, 'Megnevezés', 2, NULL, NULL, 'y'),
    ('ARLISTA_CSV', 2, 3, 'ITEM', 'price', 'N', NULL, NULL, 'Listaár', 3, '0.00', NULL, 'n'),
    ('ford_credit_note_import', 1, 1, 'HEAD', 'line_type', 'C', NULL, NULL, NULL, 1, NULL, NULL, 'n'),
    ('ford_credit_note_import', 1, 2, 'ITEM', 'line_type', 'C', NULL, NULL, NULL, 1, NULL, NULL, 'n'),
    ('ford_credit_note_import', 1, 3, 'ITEM', 'art_number', 'C', NULL, NULL, NULL, 2, NULL, NULL, 'n'),
    ('ford_credit_note_import', 1, 4, 'ITEM', 'quantity', 'N', NULL, NULL, NULL, 3, NULL, NULL, 'n'),
    ('ARLISTA_FIX_REGI', 1, 1, 'ITEM', 'art_number', 'C', 1, 20, NULL, 1, NULL, NULL, 'n'),
    ('ARLISTA_FIX_REGI', 1, 2, 'ITEM', 'price', 'N', 21, 12, NULL, 2, NULL, NULL, 'n'),
    ('UNIX_BILLINGDATA', 3, 1, 'ITEM', 'invoice_number', 'C', NULL, NULL, NULL, 1, NULL, NULL, 'n'),
    ('UNIX_BILLINGDATA', 3, 2, 'ITEM', 'art_number', 'C', NULL, NULL, NULL, 2, NULL, NULL, 'n'),
    ('UNIX_BILLINGDATA', 3, 3, 'ITEM', 'quantity', 'N', NULL, NULL, NULL, 3, NULL, NULL, 'n'),
    ('KIA1', 1, 1, 'ITEM', 'shipment_number', 'C', NULL, NULL, NULL, 1, NULL, NULL, 'n'),
    ('KIA1', 1, 2, 'ITEM', 'art_number', 'C', NULL, NULL, NULL, 2, NULL, NULL, 'n'),
    ('KIA1', 1, 3, 'ITEM', 'quantity', 'N', NULL, NULL, NULL, 3, NULL, NULL, 'n'),
    ('partlist_export', 1, 1, 'ITEM', 'art_number', 'C', NULL, NULL, 'Cikkszám', 1, NULL, NULL, 'n'),
    ('partlist_export', 1, 2, 'ITEM', 'price', 'N', NULL, NULL, 'Listaár', 2, NULL, NULL, 'y');

-- The administrator edits the formats.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('export_import_format_edit', 'Export-Import fájl formátumok karbantartása');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000001250', 'export_import_format_edit');

-- The rights a format may be guarded by.
INSERT INTO code_list VALUES ('sm_functioncodes', 37031, 'edifact_importing', 'Gyártói EDIFACT adatok betöltése', NULL);
INSERT INTO code_list VALUES ('sm_functioncodes', 37032, 'inv_edit', 'Számlák szerkesztése', NULL);
INSERT INTO code_list VALUES ('sm_functioncodes', 37033, 'biling_data_import', 'Számlázási adatok importja', NULL);
