-- Who may see and keep the accounting users (who books) and the VAT codes: client SQL writes
-- those registers only under their keeping right. The chief accountant keeps both.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_ugyintezok_lek', 'Könyvelési ügyintézők megtekintése'),
    ('konyvfunc_ugyintezok_edit', 'Könyvelési ügyintézők szerkesztése'),
    ('konyvfunc_afakod_lek', 'ÁFA kódok megtekintése'),
    ('konyvfunc_afakod_edit', 'ÁFA kódok szerkesztése');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id)
SELECT '2b7e1a40-0000-4000-8000-000000000001', f.code
FROM (SELECT 'konyvfunc_ugyintezok_lek' code UNION ALL SELECT 'konyvfunc_ugyintezok_edit'
      UNION ALL SELECT 'konyvfunc_afakod_lek' UNION ALL SELECT 'konyvfunc_afakod_edit') f
WHERE EXISTS (SELECT 1 FROM sm_functiongroup WHERE sm_functiongroup_id = '2b7e1a40-0000-4000-8000-000000000001')
  AND NOT EXISTS (SELECT 1 FROM zsm_function_functiongroup x WHERE x.sm_functiongroup_id =
                  '2b7e1a40-0000-4000-8000-000000000001' AND x.sm_function_id = f.code);
