-- The demo's MUN repair orders have no invoice prefix for their customer sheet, so the sheet
-- fell back to MUN itself, a repair order series the workshop writer does not invoice under.
-- Their invoices are workshop invoices of the MSZ series, as the one already issued for a MUN
-- order is: MUN's customer payer kind names MSZ, as MU's names its invoice prefix.
INSERT INTO prefix_items (prefix_id, wptype_id, item_prefix_id)
SELECT o.prefix_id, 1, i.prefix_id
  FROM prefix o, prefix i
 WHERE o.prefix_value = 'MUN' AND coalesce(o.deleted, 'N') <> 'Y'
   AND i.prefix_value = 'MSZ' AND i.in_out = 2 AND coalesce(i.deleted, 'N') <> 'Y'
   AND NOT EXISTS (SELECT 1 FROM prefix_items x WHERE x.prefix_id = o.prefix_id AND x.wptype_id = 1);
