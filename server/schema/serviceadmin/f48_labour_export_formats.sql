-- The Ford car-type and labour-code exports the labour export runs, by code and version.
INSERT INTO file_format_head (format_head_id, file_format_version, description) VALUES
    ('Ford_cartype_export', 2, 'Ford autótípus export'),
    ('Ford_labour_2_export', 1, 'Ford munkaszám export (2 jegyű)'),
    ('Ford_labour_6_export', 1, 'Ford munkaszám export (6 jegyű)'),
    ('Ford_labour_export', 3, 'Ford munkaszám export');
