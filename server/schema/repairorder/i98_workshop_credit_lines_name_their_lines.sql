-- The repair order's invoice writer once stored a line's work item in the column meant for the
-- invoice line it credits. Such a line is known by its division: the division of the line names
-- that very work item. A credit line is set to the line of the invoice it credits that was
-- divided to the same work item, of the same article; where none is found (and on every line
-- that credits nothing) the column is cleared, so that no line stands as the reversal of a
-- line it never was.
UPDATE inv_item
   SET original_id = (
       SELECT min(o.invitem_id)
         FROM invoice c
         JOIN inv_item o ON o.inv_id = coalesce(c.original_inv_id, c.inv_std_id)
         JOIN witem_divide d ON d.invitem_id = o.invitem_id AND d.witem_id = inv_item.original_id
        WHERE c.inv_id = inv_item.inv_id
          AND inv_item.quantity < 0
          AND o.inv_id <> inv_item.inv_id
          AND coalesce(o.art_id, -1) = coalesce(inv_item.art_id, -1))
 WHERE original_id IS NOT NULL
   AND EXISTS (SELECT 1 FROM witem_divide w
                WHERE w.invitem_id = inv_item.invitem_id AND w.witem_id = inv_item.original_id)
   AND NOT EXISTS (SELECT 1 FROM invoice c
                     JOIN inv_item o ON o.inv_id = coalesce(c.original_inv_id, c.inv_std_id)
                    WHERE c.inv_id = inv_item.inv_id
                      AND o.invitem_id = inv_item.original_id
                      AND coalesce(o.art_id, -1) = coalesce(inv_item.art_id, -1));
