-- The export formats the earlier areas seeded (the Ford labour exports, the delivery-note
-- files of the partner card) get their process types, so that their runs reach the
-- reference server's converter.
INSERT INTO code_list VALUES ('file_format_type', 37005, 'labour_export', 'Munkaszám export', NULL);
INSERT INTO code_list VALUES ('file_format_type', 37006, 'shipment_write', 'Elektronikus szállítólevél', NULL);
INSERT INTO file_format_process VALUES ('labour_export', 'OUT', NULL);
INSERT INTO file_format_process VALUES ('shipment_write', 'OUT', NULL);
UPDATE file_format_head SET process_type = 'labour_export', in_out = 'OUT', line_tab_type_id = 'tab', separator = ';',
    write_mode = 'REWRITE', file_encoding = 'windows-1250', system_type = 'y'
WHERE format_head_id IN ('Ford_cartype_export', 'Ford_labour_2_export', 'Ford_labour_6_export', 'Ford_labour_export');
INSERT OR IGNORE INTO file_format_head (format_head_id, file_format_version, description, deleted, process_type,
                                        in_out, line_tab_type_id, separator, write_mode, file_encoding, system_type)
VALUES ('SZL_XML', 1, 'Szállítólevél XML', NULL, 'shipment_write', 'OUT', 'fix', NULL, 'REWRITE', 'UTF-8', 'y'),
       ('SZL_CSV', 1, 'Szállítólevél CSV', NULL, 'shipment_write', 'OUT', 'tab_heder', ';', 'REWRITE', 'windows-1250',
        'y');
INSERT OR IGNORE INTO file_format_field VALUES
    ('labour_export', 'labour_code', 'Munkaszám', 'y'),
    ('shipment_write', 'shipment_note_num', 'Szállítólevél szám', 'y');
INSERT OR IGNORE INTO file_format_linetype VALUES
    ('labour_export', 'ITEM', 'Munkaszám sor'),
    ('shipment_write', 'ITEM', 'Szállítólevél tétel');
