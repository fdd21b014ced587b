-- The initial data loads of a new installation: one format per kind of data, each run by
-- its own server call (initial_imports.exec_import_*) on a file uploaded into
-- "initial_import/input/".
INSERT INTO file_format_process VALUES ('INITIAL_IMPORTS', 'IN', NULL);
INSERT INTO code_list VALUES ('file_format_type', 37041, 'INITIAL_IMPORTS', 'Kezdeti adatbetöltés', NULL);
INSERT INTO file_format_head (format_head_id, file_format_version, description, deleted, process_type, in_out,
                              line_tab_type_id, separator, write_mode, file_encoding, functioncode, brand,
                              item_header_name, tested, system_type) VALUES
    ('IMPORT_CUSTOMER', 1, 'Partnerek kezdeti betöltése', NULL, 'INITIAL_IMPORTS', 'IN', 'tab_heder', ';', '',
     'windows-1250', NULL, NULL, NULL, 'y', 'y'),
    ('IMPORT_CAR', 1, 'Járművek kezdeti betöltése', NULL, 'INITIAL_IMPORTS', 'IN', 'tab_heder', ';', '',
     'windows-1250', NULL, NULL, NULL, 'y', 'y'),
    ('IMPORT_ARTICLE', 1, 'Cikkek kezdeti betöltése', NULL, 'INITIAL_IMPORTS', 'IN', 'tab_heder', ';', '',
     'windows-1250', NULL, NULL, NULL, 'y', 'y'),
    ('IMPORT_STORE', 1, 'Raktárkészlet kezdeti betöltése', NULL, 'INITIAL_IMPORTS', 'IN', 'tab_heder', ';', '',
     'windows-1250', NULL, NULL, NULL, 'y', 'y'),
    ('IMPORT_WORKFORM_HEAD', 1, 'Munkalap fejek kezdeti betöltése', NULL, 'INITIAL_IMPORTS', 'IN', 'tab_heder', ';',
     '', 'windows-1250', NULL, NULL, NULL, 'y', 'y');
INSERT INTO code_list VALUES ('file_format', 37041, 'IMPORT_CUSTOMER', 'Partnerek kezdeti betöltése', NULL);
INSERT INTO code_list VALUES ('file_format', 37042, 'IMPORT_CAR', 'Járművek kezdeti betöltése', NULL);
INSERT INTO code_list VALUES ('file_format', 37043, 'IMPORT_ARTICLE', 'Cikkek kezdeti betöltése', NULL);
INSERT INTO code_list VALUES ('file_format', 37044, 'IMPORT_STORE', 'Raktárkészlet kezdeti betöltése', NULL);
INSERT INTO code_list VALUES ('file_format', 37045, 'IMPORT_WORKFORM_HEAD', 'Munkalap fejek kezdeti betöltése', NULL);
