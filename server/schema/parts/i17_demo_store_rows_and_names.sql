-- The demo kept the part 1K0615301AA twice in its Budapest store (4 and 2.5 on two rows of
-- the same store, type and locator), so the part's stock grid listed the store twice under
-- one name. A store holds a part on one row per type, owner and place: the two rows are
-- one, holding what both held.
CREATE TEMP TABLE seed_store_twin AS
SELECT d.store_id AS twin, k.store_id AS kept, d.quantyty AS quantity
FROM store d JOIN store k ON k.store_id = 1
WHERE d.store_id = 2 AND d.art_id = k.art_id AND d.stock_id = k.stock_id AND d.storetype_id = k.storetype_id
  AND d.store_type = k.store_type AND d.cus_id IS NULL AND k.cus_id IS NULL AND d.cus_link_id IS NULL
  AND k.cus_link_id IS NULL AND d.location IS NULL AND k.location IS NULL AND d.serial_number IS NULL
  AND k.serial_number IS NULL
  AND coalesce((SELECT l.location FROM store_location l WHERE l.store_id = d.store_id), '-') =
      coalesce((SELECT l.location FROM store_location l WHERE l.store_id = k.store_id), '-');
UPDATE store SET quantyty = quantyty + (SELECT t.quantity FROM seed_store_twin t WHERE t.kept = store.store_id)
WHERE store_id IN (SELECT kept FROM seed_store_twin);
DELETE FROM store_location WHERE store_id IN (SELECT twin FROM seed_store_twin);
DELETE FROM store WHERE store_id IN (SELECT twin FROM seed_store_twin);
DROP TABLE seed_store_twin;

-- The demo's moves from Budapest to Győr named their receiving store "Győr főraktár", a name
-- no store has: they name the Győr site's store by its name.
UPDATE site_move_item SET to_placename = (SELECT s.name FROM stock s WHERE s.stock_id = 2)
WHERE to_placename = 'Győr főraktár' AND to_site_id = 2 AND item_id BETWEEN 37901 AND 37903
  AND EXISTS (SELECT 1 FROM stock s WHERE s.stock_id = 2 AND s.site_id = 2 AND s.deleted IS NULL);
