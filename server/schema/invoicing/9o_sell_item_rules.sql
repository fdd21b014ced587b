-- Lines of a temporary invoice that stand for what an issued invoice held: the net a
-- modified line had before (old_netto) and a line added in a modification (new_item).
-- The sales invoice neither changes nor removes such lines.
ALTER TABLE move_temp_item ADD COLUMN old_netto NUMBER(16,4);
ALTER TABLE move_temp_item ADD COLUMN new_item VARCHAR2(1);

-- Who may see purchase values on the sales invoice ("ELÁBÉ").
INSERT INTO zsm_function (function_code, description) VALUES ('can_view_beszerzar', 'Beszerzési ár megtekintése');

-- The parts the manufacturer's catalogue put on a parts list, in their order.
CREATE TABLE xentry_parts_list_item (
    partslistid VARCHAR2(40) NOT NULL,
    item_no     INTEGER NOT NULL,
    part_number VARCHAR2(40) NOT NULL,
    quantity    NUMBER(14,4),
    PRIMARY KEY (partslistid, item_no)
);
