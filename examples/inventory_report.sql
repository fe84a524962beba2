/* Stock that runs out within two weeks, with the supplier to ask first. */
select w.warehouse_code, p.sku, p.description, s.on_hand, s.reserved, d.daily_demand, (s.on_hand - s.reserved) / nullif(d.daily_demand, 0) as days_left, sup.name as supplier
from stock s
join warehouses w on w.warehouse_id = s.warehouse_id
join products p on p.product_id = s.product_id
join (select product_id, warehouse_id, sum(quantity) / 90.0 as daily_demand from shipments where shipped_on > current_date - 90 group by product_id, warehouse_id) d on d.product_id = s.product_id and d.warehouse_id = s.warehouse_id
left join suppliers sup on sup.supplier_id = (select ps.supplier_id from product_suppliers ps where ps.product_id = p.product_id order by ps.lead_time_days, ps.unit_cost fetch first 1 row only)
where p.discontinued = 'N' and (s.on_hand - s.reserved) < d.daily_demand * 14
order by days_left, w.warehouse_code;

create view low_stock as select warehouse_id, product_id, on_hand - reserved as available from stock where on_hand - reserved < reorder_level;
