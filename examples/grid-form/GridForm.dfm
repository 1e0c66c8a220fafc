object GridForm: TGridForm
  Left = 0
  Top = 0
  Width = 640
  Height = 400
  Caption = 'Orders'
  Font.Height = -11
  PixelsPerInch = 96
  object Grid: TVnDBGrid
    Left = 0
    Top = 0
    Width = 632
    Height = 369
    Align = alClient
    DataSource = OrdersSource
    GridStyle.VisualStyle = vsXPStyle
    StripeColor = clSilver
    TabOrder = 0
    Columns = <
      item
        Expanded = False
        FieldName = 'OrderNo'
        Title.Caption = 'No.'
        Title.Header = 'Order'
        Visible = True
      end
      item
        Expanded = False
        FieldName = 'Customer'
        Visible = True
      end
      item
        Expanded = False
        FieldName = 'OrderDate'
        Title.Caption = 'Date'
        Title.Header = 'Order'
        Visible = True
      end
      item
        Expanded = False
        FieldName = 'Amount'
        Visible = True
      end>
  end
  object Connection: TADOConnection
    ConnectionString = 'orders.db'
  end
  object Orders: TADOQuery
    Connection = Connection
    SQL.Strings = (
      'SELECT * FROM orders')
  end
  object OrdersSource: TDataSource
    DataSet = Orders
  end
end
