-- The Mazda parts price list of the importer: a semicolon-separated supplier price list read
-- by the configurable file import (the Mazda menu's "Mazda árlista import").
INSERT INTO code_list VALUES ('file_format', 37046, 'mazda_pricelist', 'Mazda árlista', NULL);
INSERT INTO file_format_head (format_head_id, file_format_version, description, deleted, process_type, in_out,
                              line_tab_type_id, separator, write_mode, file_encoding, functioncode, brand,
                              item_header_name, tested, system_type) VALUES
    ('mazda_pricelist', 1, 'Mazda árlista', NULL, 'supplier_partlist', 'IN', 'tab_heder', ';', '', 'windows-1250',
     NULL, 'MAZDA', NULL, 'y', 'n');
INSERT INTO file_format_line VALUES
    ('mazda_pricelist', 1, 1, 'ITEM', NULL, '>1', NULL, 200);
INSERT INTO file_format_fitem VALUES
    ('mazda_pricelist', 1, 1, 'ITEM', 'art_number', 'C', NULL, NULL, 'Cikkszám', 1, NULL, NULL, 'n'),
    ('mazda_pricelist', 1, 2, 'ITEM', 'art_name', 'C', NULL, NULL, 'Megnevezés', 2, NULL, NULL, 'y'),
    ('mazda_pricelist', 1, 3, 'ITEM', 'price', 'N', NULL, NULL, 'Listaár', 3, '0.00', NULL, 'n');
