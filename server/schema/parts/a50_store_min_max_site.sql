-- Minimum and maximum stock as the part window edits them: per site (the row of the
-- site's store), with the service minimum and the two limits' values in money. The
-- quantities stay in the per-store columns; min_store, service_min_store and max_store
-- are the names the dialog reads them by.
ALTER TABLE store_min_max ADD COLUMN site_id INTEGER;
ALTER TABLE store_min_max ADD COLUMN min_store_value NUMBER(16,4);
ALTER TABLE store_min_max ADD COLUMN max_store_value NUMBER(16,4);
ALTER TABLE store_min_max ADD COLUMN min_store NUMBER(14,4) GENERATED ALWAYS AS (min_quantity) VIRTUAL;
ALTER TABLE store_min_max ADD COLUMN service_min_store NUMBER(14,4) GENERATED ALWAYS AS (min_service_quantity) VIRTUAL;
ALTER TABLE store_min_max ADD COLUMN max_store NUMBER(14,4) GENERATED ALWAYS AS (max_quantity) VIRTUAL;

UPDATE store_min_max SET site_id = (SELECT k.site_id FROM stock k WHERE k.stock_id = store_min_max.stock_id);
CREATE INDEX store_min_max_site ON store_min_max (art_id, site_id);

-- The demo's limits carry their values at the parts' store prices.
UPDATE store_min_max SET
    min_store_value = min_quantity * coalesce((SELECT max(s.storeprice) FROM store s WHERE s.art_id = store_min_max.art_id), 0),
    max_store_value = max_quantity * coalesce((SELECT max(s.storeprice) FROM store s WHERE s.art_id = store_min_max.art_id), 0);

-- A row written for a store takes that store's site.
CREATE TRIGGER store_min_max_site_of_stock AFTER INSERT ON store_min_max WHEN NEW.site_id IS NULL BEGIN
    UPDATE store_min_max SET site_id = (SELECT k.site_id FROM stock k WHERE k.stock_id = NEW.stock_id)
     WHERE store_min_max_id = NEW.store_min_max_id;
END;

-- The right to change the limits; the administrator holds it.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('store_min_max', 'Cikk minimum-maximum készletének módosítása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'store_min_max');
