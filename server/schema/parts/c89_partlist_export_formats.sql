-- The export format of the parts price list: its code among the file formats, of the
-- kind the price-list export lists, with its live version.
INSERT INTO code_list (list_name, item_id, code, description) VALUES
    ('file_format', 12001, 'partlist_export', 'Alkatrész árlista export (pontosvesszős)');
INSERT INTO file_format_kind VALUES ('partlist_export', 'partlist_export');
INSERT INTO file_format_head (format_head_id, file_format_version, description, deleted)
VALUES ('partlist_export', 1, 'Alkatrész árlista export (pontosvesszős)', NULL);
