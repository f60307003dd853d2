set @Player.position [1e400, 0, 0]
fps 1e400
expect @Bar.fill 1e400
