-- The stock browser at a stock closing: the closing's own stock and price under the
-- names its lists read, whether the price was only estimated, and where the closing
-- rows of a warehouse, worker or customer lay (site, brand, holder). A change of a
-- closing row afterwards is marked on it ("O" for an overwritten original).

ALTER TABLE store_close ADD COLUMN own_store NUMBER(14,4) GENERATED ALWAYS AS (quantity) VIRTUAL;
ALTER TABLE store_close ADD COLUMN storeprice NUMBER(16,4) GENERATED ALWAYS AS (price) VIRTUAL;
ALTER TABLE store_close ADD COLUMN valid_flag VARCHAR2(1);
ALTER TABLE store_close ADD COLUMN site_id INTEGER;
ALTER TABLE store_close ADD COLUMN brand_id INTEGER;

ALTER TABLE store_close_stock ADD COLUMN own_store NUMBER(14,4) GENERATED ALWAYS AS (quantity) VIRTUAL;
ALTER TABLE store_close_stock ADD COLUMN storeprice NUMBER(16,4) GENERATED ALWAYS AS (price) VIRTUAL;
ALTER TABLE store_close_stock ADD COLUMN modify_flag VARCHAR2(1);
ALTER TABLE store_close_stock ADD COLUMN cus_link_id INTEGER;
ALTER TABLE store_close_stock ADD COLUMN cus_id INTEGER;
ALTER TABLE store_close_stock ADD COLUMN site_id INTEGER;
ALTER TABLE store_close_stock ADD COLUMN brand_id INTEGER;
UPDATE store_close_stock SET site_id = (SELECT s.site_id FROM stock s WHERE s.stock_id = store_close_stock.stock_id);
UPDATE store_close SET site_id = (SELECT s.site_id FROM store_close_head h, stock s
    WHERE h.store_close_id = store_close.store_close_id AND s.stock_id = h.stock_id);
