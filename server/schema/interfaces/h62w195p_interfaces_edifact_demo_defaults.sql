-- The demo dealership's defaults for the manufacturer imports: the parts wholesaler as
-- the default supplier and the oils group as the default article group (an import asks
-- for them before it starts), and the last imported version of each of the maker's file
-- types, a month back, as the import log lists them.
UPDATE system_params SET num_value = 203 WHERE code = 'def_sup' AND num_value IS NULL;
UPDATE system_params SET num_value = 1 WHERE code = 'def_artgroup' AND num_value IS NULL;
INSERT INTO edi_version (edi_version_id, edi_version_date, edi_import_date, edi_file_type_id, finalized,
                         finalize_date)
SELECT 12010 + t.edi_file_type_id, datetime('now', '-31 days'), datetime('now', '-30 days'), t.edi_file_type_id, 'y',
       datetime('now', '-30 days')
  FROM edi_file_type t
 WHERE t.edi_file_type_id BETWEEN 2 AND 8;
