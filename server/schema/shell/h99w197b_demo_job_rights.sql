-- The demo users hold what their jobs need of the windows their menus show them.
-- Kiss Anna sells new and used vehicles: she changes used-vehicle deals and reads the
-- partner and vehicle code tables her deals choose from (her reservation queue rights are
-- in h99w197e).
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code)
SELECT u.user_id, f.code
  FROM users u,
       (SELECT 'ucar_func_read' code UNION ALL SELECT 'ucar_func_edit' UNION ALL SELECT 'ucar_func_create'
        UNION ALL SELECT 'cus_params_view' UNION ALL SELECT 'car_params_view') f
 WHERE u.username = 'kissa';

-- Nagy Béla sells a quick repair's parts at the counter of his site: the counter's
-- cash-sale invoice prefix serves the Győr site as well.
INSERT OR IGNORE INTO prefix_site (prefix_id, site_id)
SELECT 4101, s.site_id FROM site s WHERE s.site_id = 2 AND EXISTS (SELECT 1 FROM prefix WHERE prefix_id = 4101);
