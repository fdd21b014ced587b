-- The default store was set once for every site, to Budapest's main store, so a counter
-- voucher or a quick repair taken at Győr proposed a store of another site. Győr's own
-- default is its own store.
INSERT INTO system_params_brand (param_id, brand_id, site_id, flag, num_value, str_value)
SELECT p.param_id, 0, s.site_id, NULL, s.stock_id, NULL
FROM system_params p JOIN stock s ON s.stock_id = 2 AND s.site_id = 2 AND s.deleted IS NULL
WHERE p.code = 'def_store'
  AND NOT EXISTS (SELECT 1 FROM system_params_brand b WHERE b.param_id = p.param_id AND b.site_id = 2);
