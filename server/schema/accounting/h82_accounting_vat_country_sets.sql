-- Saved criteria sets a country's VAT list starts from, found by their code: "RO.1" the
-- Romanian list window's opening set (payable and reclaimable, column layout with fixed
-- headers), "RO.2" the reclaimable run of the column layout. The sets are the accounting
-- VAT list's (form 100, stored above the accounting base).
ALTER TABLE saved_search_crit ADD COLUMN code VARCHAR2(20);

INSERT INTO saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, ssc_field_value, ssc_reserved, user_id,
                               code)
SELECT s.id, 9000100, s.pos, s.field, s.value, s.reserved, 1, s.code
FROM (SELECT '{34B00001-5A1E-4C2D-9E01-000000034001}' id, 'RO.1' code, 0 pos, NULL field,
             'Román áfa lista (fizetendő és visszaigényelhető)' value, 'Y' reserved
      UNION ALL SELECT '{34B00001-5A1E-4C2D-9E01-000000034001}', 'RO.1', 1, 20, 'Y', NULL
      UNION ALL SELECT '{34B00001-5A1E-4C2D-9E01-000000034001}', 'RO.1', 2, 30, 'Y', NULL
      UNION ALL SELECT '{34B00001-5A1E-4C2D-9E01-000000034001}', 'RO.1', 3, 31, 'Y', NULL
      UNION ALL SELECT '{34B00001-5A1E-4C2D-9E01-000000034001}', 'RO.1', 4, 38, 'Y', NULL
      UNION ALL SELECT '{34B00001-5A1E-4C2D-9E01-000000034001}', 'RO.1', 5, 40, 'Y', NULL
      UNION ALL SELECT '{34B00002-5A1E-4C2D-9E01-000000034002}', 'RO.2', 0, NULL,
             'Román áfa lista (visszaigényelhető)', 'Y'
      UNION ALL SELECT '{34B00002-5A1E-4C2D-9E01-000000034002}', 'RO.2', 1, 20, 'N', NULL
      UNION ALL SELECT '{34B00002-5A1E-4C2D-9E01-000000034002}', 'RO.2', 2, 30, 'Y', NULL
      UNION ALL SELECT '{34B00002-5A1E-4C2D-9E01-000000034002}', 'RO.2', 3, 38, 'Y', NULL
      UNION ALL SELECT '{34B00002-5A1E-4C2D-9E01-000000034002}', 'RO.2', 4, 40, 'Y', NULL) s;
