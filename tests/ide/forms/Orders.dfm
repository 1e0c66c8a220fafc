object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Orders'
  ClientHeight = 320
  ClientWidth = 460
  object Panel1: TPanel
    Left = 16
    Top = 72
    Width = 200
    Height = 120
    Caption = 'Orders'
    Color = clSkyBlue
    object Label1: TLabel
      Left = 8
      Top = 8
      Caption = 'Customer'
    end
  end
  object Shape1: TShape
    Left = 240
    Top = 72
    Width = 80
    Height = 80
  end
  object ClientDataSet1: TClientDataSet
  end
  object DataSource1: TDataSource
    DataSet = ClientDataSet1
  end
end
