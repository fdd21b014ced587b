-- The links of the data-exchange destinations under the names the dead-stock exchange
-- reads them by: the destination and the data type of each link.
ALTER TABLE changes_dest_link ADD COLUMN destid INTEGER GENERATED ALWAYS AS (dest_id) VIRTUAL;
ALTER TABLE changes_dest_link ADD COLUMN datatypeid INTEGER GENERATED ALWAYS AS (changes_type_id) VIRTUAL;
